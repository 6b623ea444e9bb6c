#include "server/network/Request.h"

#include <utility>

#include "server/base/JsonText.h"
#include "server/base/Utf8.h"

namespace gameserver {

namespace {
// Texts as the parser left them: the escape of a lone low surrogate half
// becomes bytes that are not UTF-8 too.
bool wellFormed(const Json::Value& value) {
    if (value.isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        return !value.getString(&begin, &end) || Utf8::wellFormed(std::string(begin, end));
    }
    if (value.isArray()) {
        for (const Json::Value& element : value)
            if (!wellFormed(element)) return false;
    }
    if (value.isObject()) {
        for (const std::string& name : value.getMemberNames())
            if (!Utf8::wellFormed(name) || !wellFormed(value[name])) return false;
    }
    return true;
}
}  // namespace

Request Request::decode(uint32_t frameType, uint32_t number, std::string text) {
    Request request;
    request.frameType = frameType;
    request.number = number;
    request.text = std::move(text);
    if (!JsonText::parse(request.text, request.json) || !request.json.isObject()) return request;
    const Json::Value& root = request.json;  // const: looking up adds no members
    const Json::Value& kind = root["action_type"];
    // A number written as 1.0 is not an integer here.
    const bool integer = kind.type() == Json::intValue || kind.type() == Json::uintValue;
    if (integer && kind.isInt()) {
        request.hasKind = true;
        request.kind = kind.asInt();
    }
    const Json::Value& params = root["params"];
    if (!wellFormed(params)) {
        request.paramsUtf8 = false;
    } else if (!root.isMember("params")) {
        request.paramsOk = true;
    } else if (params.isObject()) {
        request.paramsOk = true;
        request.params = params;
    } else {
        request.params = params;  // echoed back as it came
    }
    return request;
}

}  // namespace gameserver
