#include "MsgObject/BaseProcessData.h"

#include "Util/NodexJson.h"

BaseProcessData* BaseProcessData::create_json(const std::string& text) {
    auto* reply = lumen::make<BaseProcessData>();
    reply->init_json(text);
    return reply;
}

void BaseProcessData::init_json(const std::string& text) {
    set_process_action_type(NodexJson::parsetToKeyInt(text, "action_type"));
    set_prrocess_reuslt(BaseReusltData::create(text));
    set_process_data(NodexJson::parserToKey(text, "data"));
}
