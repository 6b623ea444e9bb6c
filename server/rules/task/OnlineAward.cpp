/*
 * Keeps the place in the award chain as three role values: the row's id, the time its wait began
 * and the local day. Reading compares the day first, so a stale place is ignored without being
 * reset; a login or a taken award writes all three anew.
 */
#include "server/rules/task/OnlineAward.h"

#include <algorithm>
#include <cstdint>

#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace meta = keys::meta;

OnlineAward::Waiting OnlineAward::at(const RoleState& role, const GameTables& tables, int64_t now) {
    Waiting waiting;
    if (role.meta.get(meta::kOnlineDay) != GameWorld::localDay(now)) {
        const GameTables::Rows& rows = tables.rows("online_award");
        if (!rows.empty()) waiting.row = &rows.front();
        waiting.since = GameWorld::localDayStart(now);
        return waiting;
    }
    const int id = role.meta.get(meta::kOnlineAward);
    // Id 0 marks the chain as finished for the day and leaves the row null.
    if (id != 0) waiting.row = tables.find("online_award", "id", id);
    waiting.since = role.meta.seconds(meta::kOnlineSince);
    return waiting;
}

int OnlineAward::secondsLeft(const Waiting& waiting, int64_t now) {
    if (waiting.row == nullptr) return 0;
    // With a start of 1000 and a wait of 300, 200 seconds are left at 1100; at 1400 the -100
    // becomes 0.
    const int64_t left = waiting.since + GameTables::value(waiting.row, "online_time") - now;
    return static_cast<int>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

void OnlineAward::login(RoleEdit& edit, int64_t now) {
    // Must be read before wait stores today's day, or yesterday's id would pass for today's.
    const Waiting waiting = at(edit.state(), edit.tables(), now);
    wait(edit, GameTables::value(waiting.row, "id"), now);
}

void OnlineAward::taken(RoleEdit& edit, const Json::Value& row, int64_t now) {
    wait(edit, GameTables::value(&row, "next_id"), now);
}

void OnlineAward::wait(RoleEdit& edit, int id, int64_t now) {
    Record& values = edit.state().meta;
    values.set(meta::kOnlineAward, id);
    values.set(meta::kOnlineSince, static_cast<Json::Int64>(now));
    values.set(meta::kOnlineDay, static_cast<int>(GameWorld::localDay(now)));
}

}  // namespace gameserver
