/*
 * Turns JSON text into values and back through the strict parser and a stream writer.
 */
#include "server/base/JsonText.h"

#include <json/writer.h>

#include "engine/platform/ParseJson.h"

namespace gameserver {

bool JsonText::parse(const std::string& text, Json::Value& out) {
    return lumen::parseJson(text, out, lumen::JsonSyntax::strict);
}

std::string JsonText::write(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder.settings_["indentation"] = "";
    builder.settings_["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

}  // namespace gameserver
