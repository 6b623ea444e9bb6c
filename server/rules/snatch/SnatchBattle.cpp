/*
 * Runs a snatch from its request to its settlement. launch refuses, or charges the role and opens
 * a battle row that carries the rob type; close reads the rob type back from that row, pays the
 * win, and moves one chip from the target to the role when the target holds one. Neither calls
 * commit, so saving the edit is left to the caller.
 */
#include "server/rules/snatch/SnatchBattle.h"

#include <cstdint>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/item/ItemRulesSupport.h"
#include "server/rules/launch/RivalBattle.h"
#include "server/rules/launch/RunningBattle.h"
#include "server/rules/snatch/SnatchEnemies.h"

namespace gameserver {

namespace {
namespace battle = keys::battle;
}  // namespace

int SnatchBattle::launch(RoleEdit& edit, int target, int invited, int roleRob, int robType) {
    if (invited != 0 || robType < 1 || robType > kRobTypes || (roleRob != robType && roleRob != 0))
        return kRetParamError;
    RoleState& role = edit.state();
    if (target == edit.account()) return kRetConditions;
    if (edit.world().role(target) == nullptr) return kRetNoSuchObject;
    if (roleRob == 0 && !SnatchEnemies::isEnemy(role, target)) return kRetConditions;
    if (!RivalBattle::fightable(edit, target)) return kRetConditions;
    // The charge is the last of the refusals, as it is the first step that changes the role.
    if (!RoleEdit::addBalance(role.role, keys::role::kActivity, -kActivityCost)) return kRetActivityShort;
    const int id = RunningBattle::open(edit, battle::kSnatch, target, 1);
    (*role.battles.modify(id))[battle::kRobType] = robType;
    return kRetOk;
}

WinRewards::Result SnatchBattle::close(RoleEdit& edit, const Json::Value& row, const BattleSides& sides, bool won) {
    const int battleId = row[battle::kId].asInt();
    const int64_t account = RivalBattle::rival(row);
    // Null on a loss, which then skips the chip and the enemy record below.
    RoleState* target = won ? edit.other(account) : nullptr;
    const int chip = chipOf(row[battle::kRobType].isInt() ? row[battle::kRobType].asInt() : 0);
    const bool held = target != nullptr && ItemRulesSupport::held(target->chips, chip) > 0;
    std::vector<AwardApplier::Award> awards;
    if (held) awards.push_back({AwardApplier::kChip, chip, 1});
    // The chip leaves the target only once the role has it.
    const int64_t before = ItemRulesSupport::held(edit.state().chips, chip);
    WinRewards::Result result = WinRewards::pay(edit, battleId, battle::kSnatch, won, awards);
    // With 2 chips before and 3 after, the target loses one; with 2 and 2 it keeps its own.
    const bool taken = held && ItemRulesSupport::held(edit.state().chips, chip) > before;
    if (taken) ItemRulesSupport::take(target->chips, chip, 1);
    RivalBattle::name(result, sides);
    if (taken) {
        result.record["dp_i_tp"] = chip;
        result.record["dp_i_c"] = 1;
    }
    // Noted for a win even when no chip moved.
    if (target != nullptr) SnatchEnemies::note(*target, account, edit.account(), edit.world().now());
    return result;
}

}  // namespace gameserver
