#pragma once
#include <cstdint>

#include "server/store/GameTables.h"
#include "server/store/RoleState.h"

namespace gameserver {

// Role experience and the levels it reaches, the one rule for every
// source of experience (items used, battles won).
class RoleExp {
public:
    // Role experience counts within a level: each level's upgrade_exp
    // reached raises the role a level and starts the next one from what is
    // left. On the last level of role_exp the experience stops at that
    // level's upgrade_exp; refused with kRetMaxLevel when it is there
    // already, kRetConditions when the role's level has no row.
    static int gain(RoleState& role, const GameTables& tables, int64_t amount);

private:
    static void reachLevel(RoleState& role, const Json::Value& row);
};

}  // namespace gameserver
