#include "server/network/Request.h"

#include <utility>

#include "server/base/JsonText.h"

namespace gameserver {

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
    if (!root.isMember("params")) {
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
