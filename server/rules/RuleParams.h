#pragma once
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

namespace gameserver {

// Reading a request's params without trusting them: a value of the wrong
// type counts as missing, so the rule refuses with a parameter error.
class RuleParams {
public:
    static std::optional<int> integer(const Json::Value& params, const char* name);
    static std::optional<std::string> text(const Json::Value& params, const char* name);
    // An array of integers; nothing when it is not an array or an element
    // is not an integer. Repeated ids are kept (rules decide).
    static std::optional<std::vector<int>> integers(const Json::Value& params, const char* name);
};

}  // namespace gameserver
