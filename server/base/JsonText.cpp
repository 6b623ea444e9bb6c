#include "server/base/JsonText.h"

#include <memory>

#include <json/reader.h>
#include <json/writer.h>

namespace gameserver {

namespace {
// Deep enough for any message of the game, shallow enough for the stack.
constexpr int kDepthLimit = 64;
}  // namespace

bool JsonText::parse(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder.settings_["stackLimit"] = kDepthLimit;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    out = Json::Value();
    std::string errors;
    bool ok = false;
    try {
        ok = reader->parse(text.data(), text.data() + text.size(), &out, &errors);
    } catch (const std::exception&) {
        ok = false;  // too deep
    }
    if (!ok) out = Json::Value();
    return ok;
}

std::string JsonText::write(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder.settings_["indentation"] = "";
    builder.settings_["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

}  // namespace gameserver
