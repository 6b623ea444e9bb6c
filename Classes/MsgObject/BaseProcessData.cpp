/*
 * Splits a reply into its action number, its result and its data text, either from the text alone
 * or from a reply parsed beforehand, which saves parsing the text again for each member.
 */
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

// The reply must not be null. It is shared with the result, which may hold on to it for its
// payload.
BaseProcessData* BaseProcessData::create(const std::shared_ptr<const Json::Value>& reply, const std::string& text) {
    auto* envelope = lumen::make<BaseProcessData>();
    envelope->set_process_action_type(NodexJson::memberInt(*reply, "action_type"));
    // Made before the data is read, because its all-data text is reused below.
    BaseReusltData* result = BaseReusltData::create(reply, text);
    envelope->set_prrocess_reuslt(result);
    const Json::Value* data = NodexJson::findMember(*reply, "data");
    // An object "data" is the result's all-data text already.
    envelope->set_process_data(data != nullptr && data->isObject() ? result->get_reuslt_all_data()
                                                                   : NodexJson::memberText(*reply, "data", &text));
    return envelope;
}
