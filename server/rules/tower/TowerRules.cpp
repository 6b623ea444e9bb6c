// The pass-level tower: its log, ranking, daily resets and the timed sweep.
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/tower/TowerLog.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

namespace log = keys::towerLog;
namespace rank = keys::towerRank;

// The two queries only read the world; the three actions change a role through a RoleEdit and
// commit it themselves.
constexpr int kLog = kinds::query("battle_pass_level_log");
constexpr int kRanking = kinds::query("battle_pass_level_rank_list");
constexpr int kReset = kinds::action("battle_pass_level_reset");
constexpr int kSweep = kinds::action("battle_pass_level_wipe");
constexpr int kCollect = kinds::action("battle_pass_level_wipe_get_award");

constexpr size_t kRankedRoles = 20;

// Null both for a connection without an account and for an account whose role is not found, so
// callers refuse either case with one check.
const RoleState* loggedIn(GameWorld& world, const ConnectionState& c) {
    return c.accountId() != 0 ? world.role(c.accountId()) : nullptr;
}

// {"ret": 0, "0".."9": the log}.
Json::Value logAnswer(GameWorld& world, const ConnectionState& c) {
    const RoleState* role = loggedIn(world, c);
    if (role == nullptr) return RoleEdit::refuse(kRetNoAccount);
    Json::Value data = TowerLog::record(*role, c.accountId());
    data["ret"] = kRetOk;
    return data;
}

// The card types of the role's battle team by position, at most five.
std::vector<int> teamTypes(const RoleState& role) {
    // The position comes first in each pair, so the sort goes by it and uses the card type only
    // between equal positions. Empty positions leave no gap: cards at positions 1, 3 and 4 become
    // the first three entries.
    std::vector<std::pair<int, int>> slots;
    for (const auto& [id, slot] : role.team.records())
        slots.emplace_back(slot[keys::team::kPosition].asInt(), slot[keys::team::kCardType].asInt());
    std::sort(slots.begin(), slots.end());
    std::vector<int> types;
    for (const auto& slot : slots)
        if (types.size() < std::size(rank::kCardTypes)) types.push_back(slot.second);
    return types;
}

// {"ret": 0, "list": [{"game_battle_pass_level_rank": row}, ...]}: the roles
// that passed a floor, highest first, the one that got there first ahead.
Json::Value rankingAnswer(GameWorld& world, const ConnectionState& c) {
    if (loggedIn(world, c) == nullptr) return RoleEdit::refuse(kRetNoAccount);
    struct Ranked {
        int max;
        int64_t since;
        int64_t account;
    };
    std::vector<Ranked> ranked;
    for (int64_t account : world.store().roleAccounts()) {
        const RoleState* role = world.role(account);
        // A highest floor of 0 means that no floor was passed. A reset leaves this value alone, so
        // it does not cost a role its place.
        if (role == nullptr || TowerLog::get(*role, log::kMaxPassed) == 0) continue;
        ranked.push_back(
            {TowerLog::get(*role, log::kMaxPassed), role->meta.seconds(keys::meta::kTowerMaxSince), account});
    }
    // Swapping a and b for the floor alone sorts floors downwards and times upwards. Floor 12
    // reached at 300 comes before floor 12 reached at 500, and both before floor 9 reached at 100.
    // Full ties keep the order in which the store lists the accounts.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(b.max, a.since) < std::tie(a.max, b.since);
    });
    // The cut has to follow the sort, or it would keep the first accounts listed instead of the
    // best ones.
    if (ranked.size() > kRankedRoles) ranked.resize(kRankedRoles);
    Json::Value list(Json::arrayValue);
    for (size_t at = 0; at < ranked.size(); ++at) {
        // Dereferenced without a check because an account enters the list only after its role was
        // found above.
        const RoleState& role = *world.role(ranked[at].account);
        Json::Value row(Json::objectValue);
        row[rank::kId] = static_cast<int>(at + 1);
        row[rank::kAccount] = static_cast<Json::Int64>(ranked[at].account);
        row[rank::kRank] = static_cast<int>(at + 1);
        row[rank::kMaxLevel] = ranked[at].max;
        row[rank::kName] = role.role.value()[keys::role::kName];
        const std::vector<int> types = teamTypes(role);
        // Every card column is written, so a team of three cards leaves the remaining columns at
        // 0.
        for (size_t slot = 0; slot < std::size(rank::kCardTypes); ++slot)
            row[rank::kCardTypes[slot]] = slot < types.size() ? types[slot] : 0;
        Json::Value element(Json::objectValue);
        element[keys::member::kTowerRank] = std::move(row);
        list.append(std::move(element));
    }
    Json::Value data = RoleEdit::refuse(kRetOk);
    data[keys::reply::kList] = std::move(list);
    return data;
}

// battle_pass_level_reset: back to floor 0, twice a local day, not while a
// sweep runs or its reward waits.
Json::Value reset(RoleEdit& edit, int64_t now) {
    RoleState& role = edit.state();
    if (TowerLog::sweeping(role)) return RoleEdit::refuse(kRetConditions);
    const int used = TowerLog::resetsOn(role, now);
    if (used >= TowerLog::kDayResets) return RoleEdit::refuse(kRetDailyLimit);
    // The count and its date belong together: resetsOn() counts only resets of the date's day, so
    // the first reset of a new day stores 1 here.
    TowerLog::set(role.meta, log::kDayResets, used + 1);
    TowerLog::set(role.meta, log::kLastResetDate, static_cast<Json::Int64>(now));
    // Only the last floor goes back. The highest floor stays, so a second climb does not earn
    // first-pass awards again, and a sweep can now start.
    TowerLog::set(role.meta, log::kLastPassed, 0);
    return edit.commit();
}

// battle_pass_level_wipe {"id": the highest floor}: from floor 0, the sweep
// climbs to the highest floor, one floor each kSecondsPerFloor.
Json::Value sweep(RoleEdit& edit, const Json::Value& params, int64_t now) {
    const auto id = RuleParams::integer(params, "id");
    RoleState& role = edit.state();
    const int highest = TowerLog::get(role, log::kMaxPassed);
    // The missing id is tested first, since the next test dereferences it. A role that has passed
    // no floor has nothing to sweep, even if it sends 0.
    if (!id || *id != highest || highest == 0) return RoleEdit::refuse(kRetParamError);
    // Once a floor is passed after a reset, or a sweep is collected, the last floor is no longer 0
    // and another reset must come first.
    if (TowerLog::sweeping(role) || TowerLog::get(role, log::kLastPassed) != 0) return RoleEdit::refuse(kRetConditions);
    // For a highest floor of 12 the sweep ends 12 * 30 = 360 seconds from now.
    TowerLog::set(role.meta, log::kSweepEnd, static_cast<Json::Int64>(now + highest * TowerLog::kSecondsPerFloor));
    // Stored with the end time so that collect() pays for the floors this sweep set out to climb.
    TowerLog::set(role.meta, log::kSweepLevel, highest);
    return edit.commit();
}

// battle_pass_level_wipe_get_award: once the sweep has ended, pays the
// gold, stone and card experience of every floor it climbed.
Json::Value collect(RoleEdit& edit, int64_t now) {
    RoleState& role = edit.state();
    // The end time is 0 after a reward was collected and also when no sweep was started; both get
    // this answer.
    if (!TowerLog::sweeping(role)) return RoleEdit::refuse(kRetAwardTaken);
    // The reward is due from the end second itself, not one second later.
    if (now < TowerLog::get(role, log::kSweepEnd)) return RoleEdit::refuse(kRetNotYet);
    const int highest = TowerLog::get(role, log::kSweepLevel);
    std::vector<AwardApplier::Award> awards;
    for (const Json::Value& floor : edit.tables().rows("battle_pass_level")) {
        // Row ids are floor numbers, so a sweep to floor 3 takes rows 1 to 3. Diamonds and items
        // are not added, as they belong to the first pass of a floor.
        if (GameTables::value(&floor, "id") > highest) continue;
        awards.push_back({AwardApplier::kGold, 0, GameTables::value(&floor, "award_gold")});
        awards.push_back({AwardApplier::kStone, 0, GameTables::value(&floor, "award_stone")});
        awards.push_back({AwardApplier::kCardExp, 0, GameTables::value(&floor, "award_card_exp")});
    }
    AwardApplier::credit(edit, awards);
    // The role now stands where battles would have brought it: after a sweep to 12, launch()
    // accepts floor 13.
    TowerLog::set(role.meta, log::kLastPassed, highest);
    TowerLog::set(role.meta, log::kLastPassDate, static_cast<Json::Int64>(now));
    // Setting the end time to 0 is what refuses a second collection and allows battles and resets
    // again.
    TowerLog::set(role.meta, log::kSweepEnd, 0);
    TowerLog::set(role.meta, log::kSweepLevel, 0);
    return edit.commit();
}

}  // namespace

// Registers the queries directly and the actions through RoleEdit, which hands them the edit to
// work in. The handlers keep a reference to the world, so it must outlive them, and they read the
// time on each call.
void installTowerRules(HandlerRegistry& handlers, GameWorld& world) {
    handlers.add(kQuery, kLog, [&world](const Json::Value&, ConnectionState& c) { return logAnswer(world, c); });
    handlers.add(kQuery, kRanking,
                 [&world](const Json::Value&, ConnectionState& c) { return rankingAnswer(world, c); });
    RoleEdit::addAction(handlers, world, kReset,
                        [&world](RoleEdit& edit, const Json::Value&) { return reset(edit, world.now()); });
    RoleEdit::addAction(handlers, world, kSweep, [&world](RoleEdit& edit, const Json::Value& params) {
        return sweep(edit, params, world.now());
    });
    RoleEdit::addAction(handlers, world, kCollect,
                        [&world](RoleEdit& edit, const Json::Value&) { return collect(edit, world.now()); });
}

}  // namespace gameserver
