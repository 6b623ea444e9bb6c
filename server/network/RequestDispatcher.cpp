#include "server/network/RequestDispatcher.h"

#include <exception>
#include <utility>

#include "ServiceBaseLib/WireProtocol.h"
#include "server/base/JsonText.h"
#include "server/base/ServerLog.h"

namespace gameserver {

namespace {
std::string describe(const Request& request) {
    return "kind " + std::to_string(request.kind) + " (frame " + std::to_string(request.frameType) + ", number " +
           std::to_string(request.number) + ")";
}

bool holdsRet(const Json::Value& data) {
    if (!data.isObject() || !data.isMember("ret")) return false;
    const Json::Value& ret = data["ret"];
    return (ret.type() == Json::intValue || ret.type() == Json::uintValue) && ret.isInt();
}
}  // namespace

Json::Value RequestDispatcher::errorReply(int kind, const Json::Value& params, int ret) {
    Json::Value reply(Json::objectValue);
    reply["action_type"] = kind;
    reply["params"] = params;
    reply["data"] = Json::Value(Json::objectValue);
    reply["data"]["ret"] = ret;
    return reply;
}

Json::Value RequestDispatcher::answer(const Request& request, ConnectionState& state) const {
    if (!request.hasKind) {
        ServerLog::line("an unreadable request (frame " + std::to_string(request.frameType) + ", number " +
                        std::to_string(request.number) + ")");
        return errorReply(0, request.paramsOk ? request.params : Json::Value(Json::objectValue));
    }
    if (!request.paramsOk) {
        ServerLog::line("params that are not an object: " + describe(request));
        return errorReply(request.kind, request.params);
    }
    Handler handler = handlers_.find(request.frameType, request.kind);
    if (!handler) {
        ServerLog::line("no handler for " + describe(request));
        return errorReply(request.kind, request.params);
    }
    Json::Value data;
    try {
        data = handler(request.params, state);
    } catch (const std::exception& e) {
        ServerLog::line("the handler of " + describe(request) + " failed: " + e.what());
        return errorReply(request.kind, request.params);
    } catch (...) {
        ServerLog::line("the handler of " + describe(request) + " failed");
        return errorReply(request.kind, request.params);
    }
    if (!holdsRet(data)) {
        ServerLog::line("the handler of " + describe(request) + " gave no integer ret");
        return errorReply(request.kind, request.params);
    }
    Json::Value reply(Json::objectValue);
    reply["action_type"] = request.kind;
    reply["params"] = request.params;
    reply["data"] = std::move(data);
    return reply;
}

std::string RequestDispatcher::answerText(const Request& request, ConnectionState& state) const {
    std::string text = JsonText::write(answer(request, state));
    if (text.size() <= wire::kPayloadMax) return text;
    ServerLog::line("the reply to " + describe(request) + " is " + std::to_string(text.size()) +
                    " bytes, more than a frame holds");
    text = JsonText::write(errorReply(request.kind, request.params));
    if (text.size() <= wire::kPayloadMax) return text;
    return JsonText::write(errorReply(request.kind, Json::Value(Json::objectValue)));
}

}  // namespace gameserver
