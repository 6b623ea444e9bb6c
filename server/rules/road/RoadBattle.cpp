/*
 * Carries one stage of a run from its launch to its result through the battle's row. The launch
 * writes the opponent's card ids and the run's life into that row; the enemy side and the final
 * life are later worked out from it and not from the run, which may have changed meanwhile.
 * Closing writes life, stage and next opponent back to the run.
 */
#include "server/rules/road/RoadBattle.h"

#include <algorithm>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/rules/launch/RivalBattle.h"
#include "server/rules/launch/RunningBattle.h"
#include "server/rules/road/RoadRun.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

namespace battle = keys::battle;
namespace run = keys::roadRun;

}  // namespace

int RoadBattle::launch(RoleEdit& edit, int invited) {
    if (invited != 0) return kRetParamError;
    RoleState& role = edit.state();
    const int top = RoadRun::get(role, run::kTop).asInt();
    const int64_t life = RoadRun::get(role, run::kLife).asInt64();
    // A win puts the stage one above the stage awarded, so the next launch waits until the award
    // is taken: stage 3 with 2 awarded is refused.
    if (top >= kLastStage || RoadRun::get(role, run::kAwarded).asInt() < top || life <= 0) return kRetConditions;
    const int64_t opponent = RoadRun::get(role, run::kRivalAccount).asInt64();
    const RoleState* rival = opponent != 0 ? edit.world().role(opponent) : nullptr;
    const std::vector<int> cards = rival != nullptr ? RoadRun::opponentCards(*rival) : std::vector<int>();
    // An empty list covers both a missing opponent and one without usable cards.
    if (cards.empty() || !RivalBattle::fightable(edit, opponent)) return kRetConditions;
    const int id = RunningBattle::open(edit, battle::kRoadToVictory, opponent, 1);
    Json::Value& row = *role.battles.modify(id);
    row[battle::kRivalCards] = Json::Value(Json::arrayValue);
    for (int card : cards) row[battle::kRivalCards].append(card);
    row[battle::kLifeBefore] = static_cast<Json::Int64>(life);
    return kRetOk;
}

void RoadBattle::addEnemy(GameWorld& world, const Json::Value& row, BattleSides& sides) {
    const int64_t opponent = RivalBattle::rival(row);
    const RoleState* rival = world.role(opponent);
    // An opponent that can no longer be found adds nothing to the sides.
    if (rival == nullptr) return;
    std::vector<int> cards;
    for (const Json::Value& card : row[battle::kRivalCards])
        if (card.isInt()) cards.push_back(card.asInt());
    sides.addRoleCards(*rival, opponent, world.tables(), cards);
}

WinRewards::Result RoadBattle::close(RoleEdit& edit, const Json::Value& row, const BattleSides& sides, bool won,
                                     int64_t loss) {
    RoleState& role = edit.state();
    // From the life at the launch, so a stage decided again charges once.
    const int64_t before = row[battle::kLifeBefore].isIntegral() ? row[battle::kLifeBefore].asInt64() : 0;
    // A negative loss counts as 0, and a loss above the life ends at 0: 150000 less 200000 leaves
    // 0.
    RoadRun::set(role.meta, run::kLife,
                 static_cast<Json::Int64>(std::max<int64_t>(0, before - std::max<int64_t>(0, loss))));
    // A lost battle keeps stage and opponent, so the same one is met again with the life left.
    if (won) {
        RoadRun::set(role.meta, run::kTop, RoadRun::get(role, run::kTop).asInt() + 1);
        RoadRun::drawOpponent(edit.world(), role, edit.account());
    }
    WinRewards::Result result = WinRewards::pay(edit, row[battle::kId].asInt(), battle::kRoadToVictory, won, {});
    RivalBattle::name(result, sides);
    return result;
}

}  // namespace gameserver
