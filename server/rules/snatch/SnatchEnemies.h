#pragma once
#include <cstdint>
#include <vector>

#include "server/store/RoleState.h"

namespace gameserver {

// The roles that won a snatch against a role: one record each in its enemy
// list (keys::enemy), the one that won last the newest.
class SnatchEnemies {
public:
    static bool isEnemy(const RoleState& role, int64_t account);
    // `enemy` won a snatch against the role of `owner` at `now`: it becomes
    // (or stays) an enemy, the newest.
    static void note(RoleState& role, int64_t owner, int64_t enemy, int64_t now);
    // The enemies' accounts, the newest first.
    static std::vector<int64_t> newestFirst(const RoleState& role);

private:
    static int recordOf(const RoleState& role, int64_t account);
};

}  // namespace gameserver
