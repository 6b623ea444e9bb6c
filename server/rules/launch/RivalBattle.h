#pragma once
#include <cstdint>

#include <json/value.h>

#include "server/battle/BattleSides.h"
#include "server/battle/WinRewards.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// What the battles against another role share (the arena, the snatch and
// the road to victory): the rival of a battle row, whether a role can be
// fought at all, and the rival named in the result.
class RivalBattle {
public:
    // The rival's account of a battle row (its target).
    static int64_t rival(const Json::Value& row);
    // True when `account` is another role than the edit's own, and the
    // role and the rival both have a card to fight with.
    static bool fightable(RoleEdit& edit, int64_t account);
    // The result of a battle against `account` with what `sides` showed of
    // it: its name and account in "n" and "o_i".
    static void name(WinRewards::Result& result, const BattleSides& sides);
};

}  // namespace gameserver
