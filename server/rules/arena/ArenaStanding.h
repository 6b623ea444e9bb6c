#pragma once
#include <cstdint>
#include <vector>

#include <json/value.h>

#include "server/store/GameWorld.h"
#include "server/store/RoleState.h"

namespace gameserver {

// The arena ranking: each role that opened the arena holds one rank, the
// ranks of all such roles being 1..N without a gap or a tie. A role comes
// in at the bottom (N + 1) and moves only by swapping with a rival.
class ArenaStanding {
public:
    // The role's rank; 0 when it never opened the arena.
    static int rank(const RoleState& role);
    static void setRank(RoleState& role, int rank);

    // The accounts of the ranked roles, index 0 holding rank 1.
    static std::vector<int64_t> ranked(GameWorld& world);

    // The arena's award period of a time: it turns at every local 22:00.
    static int64_t awardPeriod(int64_t seconds);
    // Whether the role took its award in the period of `now`.
    static bool awardTaken(const RoleState& role, int64_t now);

    // The standing as the arena query answers it ("game_arena_role").
    static Json::Value record(int64_t account, const RoleState& role, int64_t now);
    // A ranked role as the arena lists show it.
    static Json::Value shown(int64_t account, const RoleState& role);
};

}  // namespace gameserver
