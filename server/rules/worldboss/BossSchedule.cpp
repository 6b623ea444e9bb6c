#include "server/rules/worldboss/BossSchedule.h"

#include <ctime>

#include "server/store/GameTables.h"
#include "server/store/GameWorld.h"

namespace gameserver {

namespace {

constexpr int kWeekly = 2;
// A week and a day: every weekly fight day is found within.
constexpr int kDaysSearched = 8;

int64_t dayBefore(int64_t dayStart) { return GameWorld::localDayStart(dayStart - 1); }
// A day and a half on lands inside the next local day, summer time or not.
int64_t dayAfter(int64_t dayStart) { return GameWorld::localDayStart(dayStart + 36 * 3600); }

}  // namespace

BossSchedule::BossSchedule(const Json::Value& boss)
    : offset_(GameTables::value(&boss, "begin_hour") * int64_t{3600} + GameTables::value(&boss, "begin_minute") * 60),
      duration_(GameTables::value(&boss, "duration_seconds")),
      weekly_(GameTables::value(&boss, "repeat_type") == kWeekly),
      weekDay_(GameTables::value(&boss, "week_day")) {}

bool BossSchedule::fightDay(int64_t dayStart) const {
    if (!weekly_) return true;
    const std::time_t t = static_cast<std::time_t>(dayStart);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_wday == weekDay_;
}

int64_t BossSchedule::lastStart(int64_t t) const {
    int64_t day = GameWorld::localDayStart(t);
    for (int searched = 0; searched < kDaysSearched; ++searched, day = dayBefore(day))
        if (fightDay(day) && day + offset_ <= t) return day + offset_;
    return 0;
}

int64_t BossSchedule::nextStart(int64_t t) const {
    int64_t day = GameWorld::localDayStart(t);
    for (int searched = 0; searched <= kDaysSearched; ++searched, day = dayAfter(day))
        if (fightDay(day) && day + offset_ > t) return day + offset_;
    return 0;
}

}  // namespace gameserver
