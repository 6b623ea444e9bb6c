#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <json/value.h>

#include "server/battle/StagePacer.h"

namespace gameserver {

// What the battle stages need of the server around them: the clock that
// paces a stage and a way to push to a connection later (GameServer::push).
// Without them a stage goes out whole right after its 103 reply.
struct StageLink {
    StagePacer* pacer = nullptr;
    std::function<bool(uint64_t connection, int kind, const Json::Value& data)> push;
    // The connections an account is logged in on (GameServer::connectionsOf),
    // for the pushes that reach other roles than the one asking.
    std::function<std::vector<uint64_t>(int64_t account)> connectionsOf;

    bool paced() const { return pacer != nullptr && push != nullptr; }
};

}  // namespace gameserver
