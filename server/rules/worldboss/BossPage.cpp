/*
 * Tracks which connections are on the boss page. present() checks the entries against the link's
 * live connections and erases the stale ones, so roles() and a caller that pushes to the page work
 * from a list pruned at that moment.
 */
#include "server/rules/worldboss/BossPage.h"

#include <algorithm>
#include <set>

namespace gameserver {

std::vector<uint64_t> BossPage::connectionsOf(int64_t account) const {
    return link_.connectionsOf ? link_.connectionsOf(account) : std::vector<uint64_t>();
}

bool BossPage::push(uint64_t connection, int kind, const Json::Value& data) const {
    return link_.push && link_.push(connection, kind, data);
}

std::vector<std::pair<uint64_t, int64_t>> BossPage::present() {
    std::vector<std::pair<uint64_t, int64_t>> open;
    for (auto at = present_.begin(); at != present_.end();) {
        const std::vector<uint64_t> live = connectionsOf(at->second);
        if (std::find(live.begin(), live.end(), at->first) == live.end()) {
            at = present_.erase(at);  // closed, or logged in as another account since
            continue;
        }
        open.emplace_back(at->first, at->second);
        ++at;
    }
    return open;
}

int BossPage::roles() {
    // A set, so that one account on the page over two connections counts as one role.
    std::set<int64_t> accounts;
    for (const auto& entry : present()) accounts.insert(entry.second);
    return static_cast<int>(accounts.size());
}

}  // namespace gameserver
