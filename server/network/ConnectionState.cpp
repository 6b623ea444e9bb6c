/*
 * Pushes gather in a vector during a request; taking them swaps it out, leaving an empty queue
 * behind.
 */
#include "server/network/ConnectionState.h"

#include <utility>

namespace gameserver {

void ConnectionState::queuePush(int kind, Json::Value data) { pushes_.push_back(Push{kind, std::move(data)}); }

std::vector<ConnectionState::Push> ConnectionState::takeQueuedPushes() {
    std::vector<Push> taken;
    taken.swap(pushes_);
    return taken;
}

}  // namespace gameserver
