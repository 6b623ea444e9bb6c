#pragma once
#include "server/store/GameTables.h"
#include "server/store/RoleState.h"

namespace gameserver {

// The values the server derives from what a role owns, kept in its records
// so the client shows them as they are: each card's stats at its level
// (base + level x per-level factor of its card type, the numbers the level
// popup previews), its totals with the equipment it wears and its nature
// gains, its skill chance and fight capacity; each piece of equipment's
// stats (its type's base + add + strengthen level x strengthen); the
// role's team command (the command cost its battle team and captain use,
// shown against the level's limit) and fight capacity (the same cards').
// Runs before every save; records whose values do not change are left
// untouched.
class CardMath {
public:
    static void refresh(RoleState& state, const GameTables& tables);

    // hp / 5 + attack + defence + 2 x (crit + avoid) + speed of the totals.
    static int fightCapacity(const Json::Value& card);
};

}  // namespace gameserver
