/*
 * Reads typed members from request parameters, giving nullopt for a missing or wrongly typed one
 * so that callers can refuse it.
 */
#include "RuleParams.h"

namespace gameserver {

namespace {
bool isInteger(const Json::Value& value) {
    // The type test is needed because isInt alone also accepts a real such as 3.0.
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}
}  // namespace

std::optional<int> RuleParams::integer(const Json::Value& params, const char* name) {
    // Tested first, since JsonCpp does not allow lookup by name on, say, an array.
    if (!params.isObject() || !isInteger(params[name])) return std::nullopt;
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
        if (!isInteger(element)) return std::nullopt;
        ids.push_back(element.asInt());
    }
    return ids;
}

}  // namespace gameserver
