#pragma once
#include <string>

#include <json/value.h>

#include "server/base/ServerCodes.h"
#include "server/network/ConnectionState.h"
#include "server/network/HandlerRegistry.h"
#include "server/network/Request.h"

namespace gameserver {

// Turns a request into its reply envelope {"action_type", "params", "data"}
// with the kind's handler. Whatever the client sent, the answer is a reply:
// a request that cannot be read, params that are not UTF-8 text (echoed as
// {}), a kind without a handler, a handler that throws or returns no
// integer "ret" all answer a parameter error.
class RequestDispatcher {
public:
    explicit RequestDispatcher(const HandlerRegistry& handlers) : handlers_(handlers) {}

    // The reply; its handler is told the room its data has (replyRoom()).
    Json::Value answer(const Request& request, ConnectionState& state) const;
    // The answer as text that fits one frame: when echoing the request's
    // params would not fit, the reply echoes {}; a reply too long even so
    // becomes a parameter error (and a log line).
    std::string answerText(const Request& request, ConnectionState& state) const;

    static Json::Value errorReply(int kind, const Json::Value& params, int ret = kRetParamError);

private:
    const HandlerRegistry& handlers_;
};

}  // namespace gameserver
