// The daily blessing: up to 99 a local day, each giving gold by the role's
// level; the first two of a day are free and each later one costs two
// diamonds more than the one before.
#include <climits>
#include <cstdint>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/event/DailyCount.h"
#include "server/rules/event/EventRules.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

namespace log = keys::blessingLog;

constexpr int kLog = kinds::query("query_blessing_log");
constexpr int kBless = kinds::action("blessing");

constexpr int kDailyBlessings = 99;
constexpr int kGoldBase = 1000;
constexpr int kGoldPerLevel = 100;

const DailyCount& blessings() {
    static const DailyCount count(keys::meta::kBlessDate, keys::meta::kBlessCount);
    return count;
}

// The diamonds of the next blessing after `done` today.
int price(int done) { return done < 2 ? 0 : (done - 1) * 2; }

// {"ret": 0, "game_blessing_log": the log}.
Json::Value logAnswer(GameWorld& world, const ConnectionState& c) {
    const RoleState* role = c.accountId() != 0 ? world.role(c.accountId()) : nullptr;
    if (role == nullptr) return RoleEdit::refuse(kRetNoAccount);
    Json::Value record(Json::objectValue);
    // One log a role: it goes by the account's number.
    record[log::kId] = static_cast<Json::Int64>(c.accountId());
    record[log::kAccount] = static_cast<Json::Int64>(c.accountId());
    record[log::kLastDate] = static_cast<Json::Int64>(blessings().last(role->meta));
    record[log::kDayCount] = blessings().lastDayCount(role->meta);
    Json::Value data(Json::objectValue);
    data["ret"] = kRetOk;
    data[keys::member::kBlessingLog] = record;
    return data;
}

// blessing: the gold of the role's level for the price of the day's count.
Json::Value bless(RoleEdit& edit, int64_t now) {
    RoleState& role = edit.state();
    const int done = blessings().today(role.meta, now);
    if (done >= kDailyBlessings) return RoleEdit::refuse(kRetDailyLimit);
    if (!RoleEdit::addBalance(role.role, keys::role::kDiamonds, -price(done)))
        return RoleEdit::refuse(kRetDiamondShort);
    const int64_t gold = kGoldBase + static_cast<int64_t>(kGoldPerLevel) * role.role.get(keys::role::kLevel);
    // Gold the role cannot hold any more of: the blessing is not taken.
    if (gold > INT_MAX) return RoleEdit::refuse(kRetConditions);
    const AwardApplier::Award award{AwardApplier::kGold, 0, static_cast<int>(gold), 0};
    std::vector<AwardApplier::Award> credited;
    AwardApplier::credit(edit, {award}, &credited);
    if (credited.empty()) return RoleEdit::refuse(kRetConditions);
    blessings().add(role.meta, now);
    Json::Value extra(Json::objectValue);
    extra[keys::reply::kAddGold] = award.count;
    return edit.commit(extra);
}

}  // namespace

void installBlessingRules(HandlerRegistry& handlers, GameWorld& world) {
    handlers.add(kQuery, kLog, [&world](const Json::Value&, ConnectionState& c) { return logAnswer(world, c); });
    RoleEdit::addAction(handlers, world, kBless,
                        [&world](RoleEdit& edit, const Json::Value&) { return bless(edit, world.now()); });
}

}  // namespace gameserver
