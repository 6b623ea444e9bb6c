#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "server/rules/stages/StageLink.h"

namespace gameserver {

// The roles on the world-boss page: a connection enters it (action
// enter_world_boss with 1) and leaves it (with 2, or by closing). Kept by
// the server while it runs; a restart empties it, as it closes every
// connection.
class BossPage {
public:
    explicit BossPage(StageLink link) : link_(std::move(link)) {}

    void enter(uint64_t connection, int64_t account) { present_[connection] = account; }
    void leave(uint64_t connection) { present_.erase(connection); }

    // The connections on the page that are still open and logged in on the
    // account that entered, with that account, oldest first.
    std::vector<std::pair<uint64_t, int64_t>> present();
    // The number of roles on the page.
    int roles();

    // A push to one connection (StageLink::push); false when it is gone.
    bool push(uint64_t connection, int kind, const Json::Value& data) const;
    // The connections an account is logged in on; none without a server.
    std::vector<uint64_t> connectionsOf(int64_t account) const;

private:
    StageLink link_;
    std::map<uint64_t, int64_t> present_;
};

}  // namespace gameserver
