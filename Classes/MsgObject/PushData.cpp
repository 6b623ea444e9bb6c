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
    set_ret_type(NodexJson::parsetToKeyInt(text, "action_type"));
    set_ret_data(NodexJson::parserToKey(text, "data"));
}
