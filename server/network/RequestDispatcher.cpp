/*
 * Turns a decoded request into the reply text: answer() checks the request, looks up and runs the
 * handler, and wraps its data in an envelope, while answerText() makes the result fit a frame.
 * Failures on the way, exceptions included, become error replies, so the client still gets an
 * answer. While a handler runs, the connection's state tells it how many bytes its data may take.
 */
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

Json::Value envelope(int kind, const Json::Value& params, Json::Value data) {
    Json::Value reply(Json::objectValue);
    reply["action_type"] = kind;
    reply["params"] = params;
    reply["data"] = std::move(data);
    return reply;
}

// What a reply of `kind` echoing {} leaves of a frame for its "data" text.
size_t dataRoom(int kind) {
    // The placeholder 0 takes one byte, which is subtracted again. If the written envelope were 40
    // bytes long, 39 of them would surround the data.
    const size_t around = JsonText::write(envelope(kind, Json::Value(Json::objectValue), 0)).size() - 1;
    return around < wire::kPayloadMax ? wire::kPayloadMax - around : 0;
}

// The handler's room, for as long as it runs.
class RoomWhileHandled {
public:
    RoomWhileHandled(ConnectionState& state, int kind) : state_(state), before_(state.replyRoom()) {
        state_.setReplyRoom(dataRoom(kind));
    }
    // Runs on a throw as well, so a failed handler leaves no limit behind for code outside a
    // request.
    ~RoomWhileHandled() { state_.setReplyRoom(before_); }
    RoomWhileHandled(const RoomWhileHandled&) = delete;
    RoomWhileHandled& operator=(const RoomWhileHandled&) = delete;

private:
    ConnectionState& state_;
    size_t before_;
};

bool holdsRet(const Json::Value& data) {
    if (!data.isObject() || !data.isMember("ret")) return false;
    const Json::Value& ret = data["ret"];
    // The type check rejects a ret written as 1.0, and isInt() rejects integers outside the range
    // of int, such as 3000000000.
    return (ret.type() == Json::intValue || ret.type() == Json::uintValue) && ret.isInt();
}
}  // namespace

Json::Value RequestDispatcher::errorReply(int kind, const Json::Value& params, int ret) {
    Json::Value data(Json::objectValue);
    data["ret"] = ret;
    return envelope(kind, params, std::move(data));
}

Json::Value RequestDispatcher::answer(const Request& request, ConnectionState& state) const {
    // The kind is checked first because the later error replies repeat it; a request without one
    // is answered with kind 0.
    if (!request.hasKind) {
        ServerLog::line("an unreadable request (frame " + std::to_string(request.frameType) + ", number " +
                        std::to_string(request.number) + ")");
        return errorReply(0, request.paramsOk ? request.params : Json::Value(Json::objectValue));
    }
    // Must come before the paramsOk check: badly encoded params leave paramsOk false too and would
    // be logged as not being an object.
    if (!request.paramsUtf8) {
        ServerLog::line("params that are not UTF-8 text: " + describe(request));
        return errorReply(request.kind, request.params);
    }
    if (!request.paramsOk) {
        ServerLog::line("params that are not an object: " + describe(request));
        // Here the params are echoed as they came, for example an array.
        return errorReply(request.kind, request.params);
    }
    Handler handler = handlers_.find(request.frameType, request.kind);
    if (!handler) {
        ServerLog::line("no handler for " + describe(request));
        return errorReply(request.kind, request.params);
    }
    Json::Value data;
    try {
        // Lives only inside the try block, so the former room is back before a catch clause runs.
        const RoomWhileHandled room(state, request.kind);
        data = handler(request.params, state);
    } catch (const std::exception& e) {
        // Pushes the handler queued before it threw stay in the state and follow the error reply.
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
    return envelope(request.kind, request.params, std::move(data));
}

std::string RequestDispatcher::answerText(const Request& request, ConnectionState& state) const {
    Json::Value reply = answer(request, state);
    std::string text = JsonText::write(reply);
    // The usual case. Otherwise the reply is shortened in steps, each giving up more: first the
    // echoed params, then the handler's data, and last both. Data kept within replyRoom() fits by
    // the second step, since that room was worked out with {} as the echo.
    if (text.size() <= wire::kPayloadMax) return text;
    // An action may have been saved: its reply goes out, without the echo.
    reply["params"] = Json::Value(Json::objectValue);
    text = JsonText::write(reply);
    if (text.size() <= wire::kPayloadMax) {
        ServerLog::line("the params of " + describe(request) + " are not echoed: the reply would not fit a frame");
        return text;
    }
    ServerLog::line("the reply to " + describe(request) + " is " + std::to_string(text.size()) +
                    " bytes, more than a frame holds");
    // The error data is short, so the params are tried again here; if they alone nearly fill a
    // frame, the last line sends {} in their place.
    text = JsonText::write(errorReply(request.kind, request.params));
    if (text.size() <= wire::kPayloadMax) return text;
    return JsonText::write(errorReply(request.kind, Json::Value(Json::objectValue)));
}

}  // namespace gameserver
