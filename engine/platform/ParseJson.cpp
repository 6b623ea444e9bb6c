#include "engine/platform/ParseJson.h"

#include <json/reader.h>

#include <exception>
#include <memory>

#include "engine/platform/Log.h"

namespace lumen {

namespace {

Json::CharReader* newReader(JsonSyntax syntax) {
    Json::CharReaderBuilder builder;
    if (syntax == JsonSyntax::strict) {
        Json::CharReaderBuilder::strictMode(&builder.settings_);
    } else {
        builder["allowComments"] = true;
        builder["collectComments"] = false;
    }
    builder["stackLimit"] = kJsonDepthLimit;
    return builder.newCharReader();
}

// Made once per thread and syntax (making one costs more than reading a
// small text); each parse starts it afresh.
Json::CharReader& readerFor(JsonSyntax syntax) {
    thread_local std::unique_ptr<Json::CharReader> lenient;
    thread_local std::unique_ptr<Json::CharReader> strict;
    std::unique_ptr<Json::CharReader>& reader = syntax == JsonSyntax::strict ? strict : lenient;
    if (!reader) reader.reset(newReader(syntax));
    return *reader;
}

}  // namespace

bool parseJson(const std::string& text, Json::Value& root, JsonSyntax syntax) {
    root = Json::Value();
    std::string errors;
    bool ok = false;
    try {
        ok = readerFor(syntax).parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& e) {
        // The reader throws on a text nested past the limit.
        logDebug("JSON text not read (%zu bytes): %s", text.size(), e.what());
        ok = false;
    }
    if (!ok) root = Json::Value();
    return ok;
}

}  // namespace lumen
