/*
 * Reads single typed values out of request params, answering nothing on a mismatch.
 */
#include "server/rules/RuleParams.h"

#include "server/base/JsonField.h"

namespace gameserver {

std::optional<int> RuleParams::integer(const Json::Value& params, const char* name) {
    // The object test comes first because JsonCpp allows lookup by name only on an object or null.
    // An absent name reads as null and so fails the type test.
    if (!params.isObject() || !JsonField::isInteger(params[name])) return std::nullopt;
    return params[name].asInt();
}

std::optional<std::string> RuleParams::text(const Json::Value& params, const char* name) {
    if (!params.isObject() || !params[name].isString()) return std::nullopt;
    return params[name].asString();
}

std::optional<std::vector<int>> RuleParams::integers(const Json::Value& params, const char* name) {
    if (!params.isObject() || !params[name].isArray()) return std::nullopt;
    std::vector<int> ids;
    for (const Json::Value& element : params[name]) {
        // One bad element drops the whole list, while [] gives an empty list.
        if (!JsonField::isInteger(element)) return std::nullopt;
        ids.push_back(element.asInt());
    }
    return ids;
}

}  // namespace gameserver
