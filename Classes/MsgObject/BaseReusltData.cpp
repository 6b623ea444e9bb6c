/*
 * Picks the return code, the parameters and the payload out of a reply, from its text or from its
 * parsed form. With a parsed reply, an object or array payload stays a pointer into that reply and
 * becomes text when first asked for. Both payload getters draw on the same state, which
 * set_reuslt_data resets.
 */
#include "MsgObject/BaseReusltData.h"

#include <vector>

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
        // Each pass overwrites the one before: with "cards", "gold" and "ret" the text of "gold"
        // remains.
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
    // Without an object there are no members to point into, so the text reading takes over.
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
    const std::vector<std::string> names = data->getMemberNames();
    // The size stands for "no payload", as no index reaches it. For "cards", "gold", "ret" the
    // loop leaves 1.
    size_t last = names.size();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] != "ret") last = i;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "ret") continue;
        const Json::Value* member = NodexJson::findMember(*data, names[i]);
        if (i == last && (member->isObject() || member->isArray())) {
            // This call clears reply_ and payload_, so it has to come before they are set. The
            // payload points inside the reply, and reply_ keeps that alive.
            set_reuslt_data(std::string());
            reply_ = reply;
            payload_ = member;
            textPending_ = true;
        } else {
            set_reuslt_data(NodexJson::memberText(*data, names[i], &allData));
        }
    }
    set_reuslt_data_object(nullptr);
}

std::string BaseReusltData::get_reuslt_data() const {
    // The text is written once and kept in data_. payload_ stays set, so get_reuslt_data_value
    // still answers from the parsed reply afterwards.
    if (textPending_) {
        data_ = NodexJson::styledText(*payload_);
        textPending_ = false;
    }
    return data_;
}

void BaseReusltData::set_reuslt_data(const std::string& data) {
    data_ = data;
    // A new text makes the kept reply and the parsed copy stale; leaving either would let
    // get_reuslt_data_value answer with the old payload.
    reply_.reset();
    payload_ = nullptr;
    textPending_ = false;
    parsedPayload_.reset();
}

const Json::Value& BaseReusltData::get_reuslt_data_value() const {
    if (payload_ != nullptr) return *payload_;
    if (!parsedPayload_) {
        // Filled before parsing, so a text that fails to parse is not tried again on the next
        // read.
        parsedPayload_.emplace();
        NodexJson::parse(data_, *parsedPayload_);
    }
    return *parsedPayload_;
}
