#include "server/rules/worldboss/BossSchedule.h"

#include <ctime>

#include "server/store/GameTables.h"

namespace gameserver {

namespace {

constexpr int kWeekly = 2;
// A week and a day: every weekly fight day is found within.
constexpr int kDaysSearched = 8;

}  // namespace

BossSchedule::BossSchedule(const Json::Value& boss)
    : hour_(GameTables::value(&boss, "begin_hour")),
      minute_(GameTables::value(&boss, "begin_minute")),
      duration_(GameTables::value(&boss, "duration_seconds")),
      weekly_(GameTables::value(&boss, "repeat_type") == kWeekly),
      weekDay_(GameTables::value(&boss, "week_day")) {}

bool BossSchedule::startOn(int64_t t, int days, int64_t& start) const {
    const std::time_t at = static_cast<std::time_t>(t);
    std::tm local{};
    localtime_r(&at, &local);
    // The clock time on the local day `days` from t's, summer time or not.
    local.tm_mday += days;
    local.tm_hour = hour_;
    local.tm_min = minute_;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    start = static_cast<int64_t>(std::mktime(&local));
    return !weekly_ || local.tm_wday == weekDay_;
}

int64_t BossSchedule::lastStart(int64_t t) const {
    for (int days = 0; days > -kDaysSearched; --days) {
        int64_t start = 0;
        if (startOn(t, days, start) && start <= t) return start;
    }
    return 0;
}

int64_t BossSchedule::nextStart(int64_t t) const {
    for (int days = 0; days <= kDaysSearched; ++days) {
        int64_t start = 0;
        if (startOn(t, days, start) && start > t) return start;
    }
    return 0;
}

}  // namespace gameserver
