#include "MsgObject/BaseReusltData.h"

#include "Util/NodexJson.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/platform/Log.h"

BaseReusltData* BaseReusltData::create(const std::string& text) {
    auto* result = lumen::make<BaseReusltData>();
    result->init(text);
    return result;
}

void BaseReusltData::init(const std::string& text) {
    set_reuslt_all_data(NodexJson::parserToKey(text, "data"));
    lumen::Array* names = lumen::Array::create();
    NodexJson::jsonParserAllKey(get_reuslt_all_data(), names);
    set_reuslt_param(NodexJson::parserToKey(text, "params"));
    set_reuslt_ret(NodexJson::parsetToKeyInt(get_reuslt_all_data(), "ret"));
    // Names come sorted: the last one that is not "ret" is the payload.
    for (lumen::Ref* item : *names) {
        auto* name = lumen::as<lumen::String>(item);
        if (name == nullptr || name->text() == "ret") continue;
        set_reuslt_data(NodexJson::parserToKey(get_reuslt_all_data(), name->text()));
    }
    set_reuslt_data_object(nullptr);
}

BaseReusltData* BaseReusltData::create(const std::shared_ptr<const Json::Value>& reply, const std::string& text) {
    auto* result = lumen::make<BaseReusltData>();
    result->init(reply, text);
    return result;
}

void BaseReusltData::init(const std::shared_ptr<const Json::Value>& reply, const std::string& text) {
    const Json::Value* data = NodexJson::findMember(*reply, "data");
    if (data == nullptr || !data->isObject()) {
        init(text);
        return;
    }
    // The steps of the text reading, each on the parsed reply.
    set_reuslt_all_data(NodexJson::styledText(*data));
    const std::string allData = get_reuslt_all_data();
    lumen::logDebug("%s", allData.c_str());  // as the member listing does
    set_reuslt_param(NodexJson::memberText(*reply, "params", &text));
    set_reuslt_ret(NodexJson::memberInt(*data, "ret"));
    const Json::Value* payload = nullptr;
    for (const std::string& name : data->getMemberNames()) {
        if (name == "ret") continue;
        set_reuslt_data(NodexJson::memberText(*data, name, &allData));
        payload = NodexJson::findMember(*data, name);
    }
    set_reuslt_data_object(nullptr);
    // An object or array payload is its own parse; any other is parsed from
    // its text when asked for.
    if (payload != nullptr && (payload->isObject() || payload->isArray())) {
        reply_ = reply;
        payload_ = payload;
    }
}

const Json::Value& BaseReusltData::get_reuslt_data_value() const {
    if (payload_ != nullptr) return *payload_;
    if (!parsedPayload_) {
        parsedPayload_.emplace();
        NodexJson::parse(data_, *parsedPayload_);
    }
    return *parsedPayload_;
}
