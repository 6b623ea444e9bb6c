/*
 * Starts and settles a battle on one tower floor. launch() checks the request against the floor
 * table and the tower log before it opens the battle through RunningBattle; close() pays through
 * WinRewards and, on a win, writes the log. The log ties the two together: the last floor passed,
 * written by close(), decides which floor launch() accepts next.
 */
#include "server/rules/tower/TowerBattle.h"

#include <cstdint>
#include <string>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/BattleSides.h"
#include "server/rules/launch/RunningBattle.h"
#include "server/rules/tower/TowerLog.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

namespace log = keys::towerLog;
namespace battle = keys::battle;

constexpr const char* kFloors = "battle_pass_level";
// The floor row's item columns and their counts.
constexpr int kItemSlots = 3;

}  // namespace

int TowerBattle::launch(RoleEdit& edit, int floor, int invited) {
    const GameTables& tables = edit.tables();
    const RoleState& role = edit.state();
    if (invited != 0) return kRetParamError;
    if (tables.find(kFloors, "id", floor) == nullptr) return kRetNoSuchObject;
    // With floor 4 last passed only floor 5 is accepted, so no floor can be skipped, or repeated
    // before a reset.
    if (floor != TowerLog::get(role, log::kLastPassed) + 1 || TowerLog::sweeping(role)) return kRetConditions;
    BattleSides enemy;
    enemy.addTowerEnemy(tables, floor);
    if (enemy.stages.empty()) return kRetNoSuchObject;
    RunningBattle::open(edit, battle::kTower, floor, static_cast<int>(enemy.stages.size()));
    return kRetOk;
}

WinRewards::Result TowerBattle::close(RoleEdit& edit, int battleId, int floor, bool won) {
    const Json::Value* row = edit.tables().find(kFloors, "id", floor);
    // A floor without a row is closed like a loss: no awards are passed on and the log stays as it
    // was.
    if (!won || row == nullptr) return WinRewards::pay(edit, battleId, battle::kTower, false, {});
    RoleState& role = edit.state();
    // Measured against the highest floor, not the last one, and read before the log changes below.
    // After a reset from highest floor 12, a win on floor 5 pays no diamonds or items again.
    const bool first = floor > TowerLog::get(role, log::kMaxPassed);
    const auto value = [row](const std::string& key) { return GameTables::value(row, key.c_str()); };
    std::vector<AwardApplier::Award> awards = {
        {AwardApplier::kGold, 0, value("award_gold")},
        {AwardApplier::kStone, 0, value("award_stone")},
        {AwardApplier::kCardExp, 0, value("award_card_exp")},
    };
    if (first) {
        awards.push_back({AwardApplier::kDiamonds, 0, value("award_diamond")});
        for (int slot = 1; slot <= kItemSlots; ++slot) {
            const std::string n = std::to_string(slot);
            awards.push_back({AwardApplier::kItem, value("award_itemtype" + n), value("item" + n + "_count")});
        }
    }
    WinRewards::Result result = WinRewards::pay(edit, battleId, battle::kTower, true, awards);

    const int64_t now = edit.world().now();
    TowerLog::set(role.meta, log::kLastPassed, floor);
    TowerLog::set(role.meta, log::kLastPassDate, static_cast<Json::Int64>(now));
    // The time moves only with a new highest floor, because the ranking uses it to order roles
    // with equal floors.
    if (first) {
        TowerLog::set(role.meta, log::kMaxPassed, floor);
        role.meta.set(keys::meta::kTowerMaxSince, static_cast<Json::Int64>(now));
    }
    return result;
}

}  // namespace gameserver
