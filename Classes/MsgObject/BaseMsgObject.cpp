#include "MsgObject/BaseMsgObject.h"

#include "Util/NodexJson.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

BaseMsgObject::BaseMsgObject() : message_(lumen::Dictionary::create()) {}

BaseMsgObject* BaseMsgObject::createWithType(int type) {
    auto* message = lumen::make<BaseMsgObject>();
    message->initWithType(type);
    return message;
}

void BaseMsgObject::setMsgParams(lumen::Ref* params) {
    if (params == nullptr) return;
    message_->set("params", params);
}

std::string BaseMsgObject::toJson() {
    message_->set("action_type", lumen::Integer::create(type_));
    Json::Value root;
    NodexJson::serializeDictionary(root, message_.get());
    // The bridge writes an empty dictionary as null; the server reads the
    // parameters of a kind without any as an empty object.
    if (message_->contains("params") && !root["params"].isObject()) root["params"] = Json::Value(Json::objectValue);
    return NodexJson::compactText(root);
}

void BaseMsgObject::putParam(lumen::Dictionary* params, const char* name, int value) {
    params->set(name, lumen::Integer::create(value));
}

void BaseMsgObject::putParam(lumen::Dictionary* params, const char* name, const std::string& value) {
    params->set(name, lumen::String::create(value));
}

void BaseMsgObject::putParam(lumen::Dictionary* params, const char* name, lumen::Array* value) {
    // A missing list is sent as an empty one.
    params->set(name, value != nullptr ? value : lumen::Array::create());
}
