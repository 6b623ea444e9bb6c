#include "MsgObject/BaseReusltData.h"

#include "Util/NodexJson.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"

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
