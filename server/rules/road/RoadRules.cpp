// The road to victory: the run's info, its award and its daily reset.
#include <cstdint>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/road/RoadRun.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

namespace run = keys::roadRun;

constexpr int kInfo = kinds::query("road_to_victory_info");
constexpr int kReset = kinds::action("road_to_victory_reset");
constexpr int kAward = kinds::action("road_to_victory_award");

// What each stage reached pays, and what each role level adds to it.
constexpr int kGoldPerStage = 30000;
constexpr int kGoldPerLevel = 1000;
constexpr int kStonePerStage = 100;
constexpr int kStonePerLevel = 10;

constexpr const char* kRetKey = "ret";

// {"ret": 0, "game_road_to_victory": the run}. A role's first ask starts
// its first run, drawing the opponent, and saves it; a run left without an
// opponent (no other role then) draws again.
Json::Value info(GameWorld& world, const ConnectionState& c) {
    RoleEdit edit(world, c);
    if (!edit.ok()) return RoleEdit::refuse(kRetNoAccount);
    RoleState& role = edit.state();
    const bool fresh = !RoadRun::started(role);
    if (fresh) RoadRun::restart(world, role, edit.account());
    if (!fresh && RoadRun::get(role, run::kRivalAccount).asInt64() == 0)
        RoadRun::drawOpponent(world, role, edit.account());
    Json::Value data = RoleEdit::refuse(kRetOk);
    data[keys::member::kRoadRun] = RoadRun::record(role, edit.account(), world.now());
    if (role.changed()) {
        const Json::Value saved = edit.commit();
        if (saved[kRetKey] != kRetOk) return RoleEdit::refuse(saved[kRetKey].asInt());
    }
    return data;
}

// road_to_victory_award: the stages reached since the last award pay gold
// and stone by the stage and the role's level; the run keeps the stage.
Json::Value award(RoleEdit& edit) {
    RoleState& role = edit.state();
    const int top = RoadRun::get(role, run::kTop).asInt();
    if (RoadRun::get(role, run::kAwarded).asInt() >= top) return RoleEdit::refuse(kRetAwardTaken);
    const int level = role.role.get(keys::role::kLevel);
    AwardApplier::credit(edit, {{AwardApplier::kGold, 0, top * kGoldPerStage + level * kGoldPerLevel},
                                {AwardApplier::kStone, 0, top * kStonePerStage + level * kStonePerLevel}});
    RoadRun::set(role.meta, run::kAwarded, top);
    Json::Value extra(Json::objectValue);
    extra[keys::reply::kDrops] = Json::Value(Json::arrayValue);
    return edit.commit(extra);
}

// road_to_victory_reset: once a local day, and not while an award waits, a
// new run from stage 0.
Json::Value reset(RoleEdit& edit, int64_t now) {
    RoleState& role = edit.state();
    const int used = RoadRun::resetsOn(role, now);
    if (used >= 1) return RoleEdit::refuse(kRetDailyLimit);
    if (RoadRun::get(role, run::kAwarded).asInt() < RoadRun::get(role, run::kTop).asInt())
        return RoleEdit::refuse(kRetConditions);
    RoadRun::set(role.meta, run::kDayResets, used + 1);
    RoadRun::set(role.meta, run::kLastResetDate, static_cast<Json::Int64>(now));
    RoadRun::restart(edit.world(), role, edit.account());
    return edit.commit();
}

}  // namespace

void installRoadRules(HandlerRegistry& handlers, GameWorld& world) {
    handlers.add(kQuery, kInfo, [&world](const Json::Value&, ConnectionState& c) { return info(world, c); });
    RoleEdit::addAction(handlers, world, kAward, [](RoleEdit& edit, const Json::Value&) { return award(edit); });
    RoleEdit::addAction(handlers, world, kReset,
                        [&world](RoleEdit& edit, const Json::Value&) { return reset(edit, world.now()); });
}

}  // namespace gameserver
