#include "engine/platform/ParseJson.h"

#include <json/reader.h>

#include <exception>
#include <memory>

#include "engine/platform/Log.h"

namespace lumen {

bool parseJson(const std::string& text, Json::Value& root, JsonSyntax syntax) {
    root = Json::Value();
    Json::CharReaderBuilder builder;
    if (syntax == JsonSyntax::strict) {
        Json::CharReaderBuilder::strictMode(&builder.settings_);
    } else {
        builder["allowComments"] = true;
        builder["collectComments"] = false;
    }
    builder["stackLimit"] = kJsonDepthLimit;
    std::string errors;
    bool ok = false;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        ok = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& e) {
        // The reader throws on a text nested past the limit.
        logDebug("JSON text not read (%zu bytes): %s", text.size(), e.what());
        ok = false;
    }
    if (!ok) root = Json::Value();
    return ok;
}

}  // namespace lumen
