/*
 * Decides whether two roles can fight by building both lineups through BattleSides, whose enemy
 * name and account also fill the result.
 */
#include "server/rules/launch/RivalBattle.h"

#include "server/store/RecordKeys.h"

namespace gameserver {

int64_t RivalBattle::rival(const Json::Value& row) {
    const Json::Value& target = row[keys::battle::kTarget];
    // A target that is missing or no whole number reads as account 0.
    return target.isIntegral() ? target.asInt64() : 0;
}

bool RivalBattle::fightable(RoleEdit& edit, int64_t account) {
    if (account == edit.account()) return false;
    const RoleState* other = edit.world().role(account);
    if (other == nullptr) return false;
    BattleSides enemy;
    enemy.addRoleEnemy(*other, account, edit.tables());
    // front() needs the stage that addRoleEnemy fills.
    return !enemy.stages.front().enemies.empty() && !BattleSides::ofRole(edit.state(), edit.tables()).player.empty();
}

void RivalBattle::name(WinRewards::Result& result, const BattleSides& sides) {
    result.record["n"] = sides.enemyName;
    result.record["o_i"] = static_cast<Json::Int64>(sides.enemyRole);
}

}  // namespace gameserver
