// The world boss's schedule on the server's local clock: daily and weekly
// fights in zones east and west of UTC and across a change to summer time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "server/JsonTesting.h"
#include "server/rules/worldboss/BossSchedule.h"

using namespace gameserver;

namespace {

// Seconds of a UTC date and time.
int64_t utc(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<int64_t>(timegm(&t));
}

// Sets the process's zone for one test and puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

constexpr const char* kDaily = R"({"begin_hour":12,"begin_minute":30,"duration_seconds":1800,"repeat_type":1})";
// Saturdays at 20:00.
constexpr const char* kWeekly =
    R"({"begin_hour":20,"begin_minute":0,"duration_seconds":3600,"repeat_type":2,"week_day":6})";

TEST(BossScheduleTest, FightsBeginAtTheLocalClockTime) {
    struct Case {
        const char* name;
        const char* zone;
        const char* boss;
        int64_t now, last, next;
    } cases[] = {
        // 2027-01-01 is a Friday.
        {"daily in UTC", "UTC0", kDaily, utc(2027, 1, 1, 12, 40), utc(2027, 1, 1, 12, 30), utc(2027, 1, 2, 12, 30)},
        {"daily east of UTC, after the fight's local hour", "CST-8", kDaily, utc(2027, 1, 1, 4, 40),
         utc(2027, 1, 1, 4, 30), utc(2027, 1, 2, 4, 30)},
        {"daily east of UTC, the local morning", "CST-8", kDaily, utc(2027, 1, 1, 0, 0), utc(2026, 12, 31, 4, 30),
         utc(2027, 1, 1, 4, 30)},
        {"weekly in UTC on a Friday", "UTC0", kWeekly, utc(2027, 1, 1, 21, 0), utc(2026, 12, 26, 20, 0),
         utc(2027, 1, 2, 20, 0)},
        // Saturday 20:10 there is Saturday 12:10 in UTC.
        {"weekly east of UTC", "CST-8", kWeekly, utc(2027, 1, 2, 12, 10), utc(2027, 1, 2, 12, 0),
         utc(2027, 1, 9, 12, 0)},
        // Summer time begins on 2027-03-14 at 2:00: 12:30 is 16:30 UTC that
        // day and 17:30 UTC the day before.
        {"the day summer time begins", "EST5EDT,M3.2.0,M11.1.0", kDaily, utc(2027, 3, 14, 16, 40),
         utc(2027, 3, 14, 16, 30), utc(2027, 3, 15, 16, 30)},
        {"before its first fight", "EST5EDT,M3.2.0,M11.1.0", kDaily, utc(2027, 3, 14, 16, 20), utc(2027, 3, 13, 17, 30),
         utc(2027, 3, 14, 16, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScope zone(c.zone);
        const BossSchedule schedule(parsed(c.boss));
        EXPECT_EQ(schedule.lastStart(c.now), c.last);
        EXPECT_EQ(schedule.nextStart(c.now), c.next);
        EXPECT_EQ(schedule.lastStart(c.last), c.last);  // a fight begins at its first second
        EXPECT_EQ(schedule.nextStart(c.last), c.next);
    }
}

TEST(BossScheduleTest, AWeekDayOutsideTheWeekNeverOpens) {
    ZoneScope zone("UTC0");
    const BossSchedule schedule(parsed(R"({"begin_hour":20,"duration_seconds":3600,"repeat_type":2,"week_day":7})"));
    EXPECT_EQ(schedule.lastStart(utc(2027, 1, 2, 21, 0)), 0);
    EXPECT_EQ(schedule.nextStart(utc(2027, 1, 2, 21, 0)), 0);
    EXPECT_FALSE(schedule.open(schedule.lastStart(utc(2027, 1, 2, 21, 0)), utc(2027, 1, 2, 21, 0)));
}

}  // namespace
