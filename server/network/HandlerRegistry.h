#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include <json/value.h>

#include "server/network/ConnectionState.h"

namespace gameserver {

// A kind's handler: gets the request's "params" (always an object) and the
// connection's state, returns the reply's "data", which holds an integer
// "ret". It may throw: the client then gets a parameter error.
using Handler = std::function<Json::Value(const Json::Value& params, ConnectionState& state)>;

// The handlers by (frame type, action_type). Any thread may add or remove;
// a handler runs on the server's thread.
class HandlerRegistry {
public:
    // Replaces the kind's handler when it has one.
    void add(uint32_t frameType, int kind, Handler handler);
    bool remove(uint32_t frameType, int kind);
    // Empty when the kind has none.
    Handler find(uint32_t frameType, int kind) const;
    size_t size() const;

private:
    mutable std::mutex mutex_;
    std::map<std::pair<uint32_t, int>, Handler> handlers_;
};

}  // namespace gameserver
