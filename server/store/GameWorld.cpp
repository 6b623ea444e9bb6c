/*
 * Caches roles in memory in front of the store, and turns times into local days by the server's
 * time zone.
 */
#include "server/store/GameWorld.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace gameserver {

bool GameWorld::open(const std::string& dataDir, const std::string& tablesDir, std::string& error) {
    if (::mkdir(dataDir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make the data folder " + dataDir + ": " + std::strerror(errno);
        return false;
    }
    // Stops at the first failure, so the store is not opened unless the lock was taken.
    return lock_.take(dataDir, error) && tables_.load(tablesDir, error) && store_.open(dataDir, error);
}

const RoleState* GameWorld::role(int64_t account) {
    auto found = roles_.find(account);
    if (found != roles_.end()) return found->second.get();
    std::optional<RoleState> loaded = store_.loadRole(account);
    // A miss is not cached: the next call asks the store again.
    if (!loaded) return nullptr;
    auto& kept = roles_[account];
    kept = std::make_unique<RoleState>(std::move(*loaded));
    return kept.get();
}

int64_t GameWorld::localDay(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // With an offset of 28800, second 82800 gives 111600 / 86400 = day 1, while UTC is still on
    // day 0.
    return (seconds + local.tm_gmtoff) / 86400;
}

int64_t GameWorld::localDayStart(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return seconds - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

void GameWorld::keep(int64_t account, RoleState state) {
    state.clearChanges();
    // This destroys the old RoleState, so pointers role() returned earlier for this account
    // dangle.
    roles_[account] = std::make_unique<RoleState>(std::move(state));
}

}  // namespace gameserver
