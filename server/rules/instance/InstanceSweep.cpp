/*
 * Grants the spoils of several wins of an instance node at once. The sweep first checks the node,
 * the difficulty the role has passed, the wins left today and the stamina, and refuses before it
 * changes anything. It then takes the stamina, rolls the awards win by win, credits them together
 * and notes the wins in the node's log and the task progress. The reply is built from what was
 * credited and goes out with the commit.
 */
#include "server/rules/instance/InstanceSweep.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/battle/BattleSides.h"
#include "server/battle/WinRewards.h"
#include "server/rules/RuleParams.h"
#include "server/rules/launch/InstanceProgress.h"
#include "server/rules/task/TaskProgress.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRandom.h"

namespace gameserver {

namespace {

// The reply's sums of what was credited.
constexpr const char* kGold = "g";
constexpr const char* kRoleExp = "r_ex";
constexpr const char* kCardExp = "c_ex";

}  // namespace

Json::Value InstanceSweep::sweep(RoleEdit& edit, const Json::Value& params) {
    using Award = AwardApplier::Award;
    const std::optional<int> id = RuleParams::integer(params, "id");
    if (!id) return RoleEdit::refuse(kRetParamError);
    const GameTables& tables = edit.tables();
    RoleState& role = edit.state();
    const Json::Value* node = tables.find("battle_copy_node", "id", *id);
    const Json::Value* section = tables.find("battle_copy_section", "id", GameTables::value(node, "section_id"));
    if (node == nullptr || section == nullptr) return RoleEdit::refuse(kRetNoSuchObject);
    if (InstanceProgress::passedDifficulty(role, GameTables::value(section, "id")) <
        GameTables::value(node, "difficulty_type"))
        return RoleEdit::refuse(kRetConditions);
    const int left =
        GameTables::value(node, "challenge_count") - InstanceProgress::winsToday(role, *id, edit.world().now());
    if (left <= 0) return RoleEdit::refuse(kRetDailyLimit);
    const int cost = GameTables::value(section, "cost_stamina");
    const int64_t stamina = role.role.get(keys::role::kStamina);
    // The smallest of three limits: with 7 wins left, 45 stamina and a cost of 10, min(10, 7) and
    // 45 / 10 = 4 give 4 wins. A section that costs nothing skips the division and is bound by the
    // other two.
    const int wins = static_cast<int>(
        std::min<int64_t>(std::min(kMostWins, left), cost > 0 ? stamina / cost : static_cast<int64_t>(kMostWins)));
    // At least one win is left today here, so only the stamina can bring the number below 1.
    if (wins < 1) return RoleEdit::refuse(kRetStaminaShort);

    RoleEdit::addBalance(role.role, keys::role::kStamina, -static_cast<int64_t>(wins) * cost);
    BattleSides enemy;
    enemy.addInstanceEnemy(tables, *id);
    RoleRandom rolls(role, edit.account(), RoleRandom::kBattleDrop);
    const WinRewards::Roll roll = [&rolls](int bound) { return rolls.below(bound); };
    std::vector<Award> awards;
    // The enemy is set up once, but each win makes its own rolls, so the drops can differ from win
    // to win.
    for (int win = 0; win < wins; ++win) {
        const std::vector<Award> one = WinRewards::awardsOf(tables, enemy, roll);
        awards.insert(awards.end(), one.begin(), one.end());
    }
    std::vector<Award> credited;
    AwardApplier::credit(edit, awards, &credited);
    // The difficulty was passed before, so this raises the node's count for the day and leaves the
    // section and chapter logs as they are.
    InstanceProgress::noteWin(edit, *node, wins);
    TaskProgress::add(edit, TaskProgress::kInstanceWins, wins);

    Json::Value extra(Json::objectValue);
    for (const char* key : {kGold, kRoleExp, kCardExp}) extra[key] = 0;
    extra[keys::reply::kDrops] = Json::Value(Json::arrayValue);
    for (const Award& award : credited) {
        // An award with a row is listed by that id, once per award; the others are summed by type,
        // and a type without a sum here is left out of the reply.
        if (award.row != 0) {
            extra[keys::reply::kDrops].append(award.row);
            continue;
        }
        const char* key = award.type == AwardApplier::kGold      ? kGold
                          : award.type == AwardApplier::kRoleExp ? kRoleExp
                          : award.type == AwardApplier::kCardExp ? kCardExp
                                                                 : nullptr;
        if (key != nullptr) extra[key] = extra[key].asInt() + award.count;
    }
    return edit.commit(extra);
}

}  // namespace gameserver
