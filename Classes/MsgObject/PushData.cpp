/*
 * Logs a push, parses its text once and takes both the kind and the data from that one parse, with
 * the whole text passed along for the data.
 */
#include "MsgObject/PushData.h"

#include "Util/NodexJson.h"
#include "engine/platform/Log.h"

PushData* PushData::createWithJson(const std::string& text) {
    auto* push = lumen::make<PushData>();
    push->initWithJson(text);
    return push;
}

void PushData::initWithJson(const std::string& text) {
    lumen::logDebug("%s", text.c_str());
    Json::Value push;
    NodexJson::parse(text, push);
    set_ret_type(NodexJson::memberInt(push, "action_type"));
    set_ret_data(NodexJson::memberText(push, "data", &text));
}
