/*
 * Keeps a daily count without any reset: a stored count lapses once its time falls on another
 * local day.
 */
#include "server/rules/event/DailyCount.h"

#include <algorithm>
#include <utility>

#include <json/value.h>

#include "server/store/GameWorld.h"

namespace gameserver {

DailyCount::DailyCount(std::string dateKey, std::string countKey)
    : dateKey_(std::move(dateKey)), countKey_(std::move(countKey)) {}

int DailyCount::lastDayCount(const Record& meta) const { return std::max(0, meta.get(countKey_.c_str())); }

int DailyCount::today(const Record& meta, int64_t now) const {
    const int64_t at = last(meta);
    if (at == 0 || GameWorld::localDay(at) != GameWorld::localDay(now)) return 0;
    return lastDayCount(meta);
}

void DailyCount::add(Record& meta, int64_t now) const {
    // Read before the new time is stored; afterwards an old day's count of 5 would pass for
    // today's and become 6 instead of 1.
    const int done = today(meta, now);
    meta.set(dateKey_.c_str(), Json::Value(static_cast<Json::Int64>(now)));
    meta.set(countKey_.c_str(), done + 1);
}

}  // namespace gameserver
