/*
 * Checks the time helpers against a clock the tests move by hand. Helpers that take epochs get
 * tables of values around local midnight, midnight UTC and new year. Helpers that read the present
 * are called after setNow(), advance() or clock().setNow() has moved the engine clock, so each
 * expectation depends on the last move before it. The final test needs no clock and turns a
 * distance into a duration.
 */
#include <cstdint>
#include <string>

#include "Util/TimeUtil.h"
#include "support/EngineTest.h"

// All local times are in the fixture's fixed zone, UTC+8 without daylight
// saving; the epochs below were worked out by hand for that zone.
class TimeUtilTest : public EngineTest {
protected:
    // 16:00 UTC on 2026-03-01 plus the zone's 8 hours. It lies 12 hours after kStartEpoch, which
    // is local noon of the day before.
    static constexpr int kLocalMidnight = 1772380800;      // 2026-03-02 00:00:00
    static constexpr int kBeforeUtcMidnight = 1772323199;  // 2026-03-01 07:59:59 (23:59:59 UTC)
    static constexpr int kNewYearsEve = 1767196799;        // 2025-12-31 23:59:59
};

TEST_F(TimeUtilTest, SameDayFollowsTheLocalCalendar) {
    struct Case {
        int a;
        int b;
        bool expected;
    };
    // The last two rows have equal day-of-year numbers in different years: 2024-12-30 is day 365
    // of a leap year and 2025-12-31 is day 365 too. Comparing the day number without the year
    // would fail there.
    const Case cases[] = {
        {static_cast<int>(kStartEpoch), static_cast<int>(kStartEpoch), true},
        // Across local midnight.
        {kLocalMidnight - 1, kLocalMidnight, false},
        {kLocalMidnight, kLocalMidnight + 86399, true},
        {kLocalMidnight + 86399, kLocalMidnight + 86400, false},
        // Across midnight UTC, which is 08:00 locally: still one local day.
        {kBeforeUtcMidnight, kBeforeUtcMidnight + 1, true},
        {kBeforeUtcMidnight - 7 * 3600 - 59 * 60 - 59, kBeforeUtcMidnight, true},  // 00:00:00 and 07:59:59
        // Across new year.
        {kNewYearsEve, kNewYearsEve + 1, false},
        // The same day of the year in different years: 2025-03-01 and
        // 2026-03-01 at noon, and 2024-12-30 (a leap year) and 2025-12-31.
        {1740801600, static_cast<int>(kStartEpoch), false},
        {1735531200, 1767153600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(TimeUtil::is_the_same_day(c.a, c.b), c.expected);
        // The same pair swapped: the answer must not depend on which time is earlier.
        EXPECT_EQ(TimeUtil::is_the_same_day(c.b, c.a), c.expected);
    }
}

TEST_F(TimeUtilTest, SameDayAsNowUsesTheEngineClock) {
    setNow(kLocalMidnight - 1);  // 2026-03-01 23:59:59
    EXPECT_TRUE(TimeUtil::is_the_same_day(static_cast<int>(kStartEpoch)));
    EXPECT_FALSE(TimeUtil::is_the_same_day(kLocalMidnight));
    // One second carries the clock over local midnight, so both answers flip although the
    // arguments stay the same.
    advance(1.0);
    EXPECT_FALSE(TimeUtil::is_the_same_day(static_cast<int>(kStartEpoch)));
    EXPECT_TRUE(TimeUtil::is_the_same_day(kLocalMidnight));
}

TEST_F(TimeUtilTest, NowIsTheEngineClockInWholeSeconds) {
    // With 999999 microseconds set, rounding would give 1772337606; both getters must cut the
    // fraction off.
    clock().setNow(1772337605, 999999);
    EXPECT_EQ(TimeUtil::get_system_tick_m(), 1772337605);
    EXPECT_EQ(TimeUtil::getNowTimeForSeconds(), 1772337605);
}

TEST_F(TimeUtilTest, SecondsSinceLocalMidnight) {
    struct Case {
        int64_t now;
        int expected;
    };
    // Counts from midnight of the local day: 34 * 60 + 56 seconds after noon is 45296, or
    // 12:34:56. Counting from midnight UTC would make noon 4 hours instead of 12.
    const Case cases[] = {
        {kStartEpoch, 12 * 3600},
        {kLocalMidnight, 0},
        {kLocalMidnight - 1, 86399},
        {kBeforeUtcMidnight, 7 * 3600 + 59 * 60 + 59},
        {kStartEpoch + 34 * 60 + 56, 12 * 3600 + 34 * 60 + 56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        setNow(c.now);
        EXPECT_EQ(TimeUtil::get_system_time(), c.expected);
    }
    // The helper also logs the split time, unpadded and with this exact spacing. The two lines
    // come from the last row and the midnight row of the table.
    EXPECT_TRUE(log_.contains("h = 12 , m = 34 ,s = 56"));
    EXPECT_TRUE(log_.contains("h = 0 , m = 0 ,s = 0"));
}

TEST_F(TimeUtilTest, DateTextIsLocalAndZeroPadded) {
    struct Case {
        int t;
        const char* expected;
    };
    // Epoch 0 shows the 8 hours of the zone, and -1 is an ordinary time one second earlier, not an
    // error value. The July row needs padding in month, day, hour, minute and second.
    const Case cases[] = {
        {static_cast<int>(kStartEpoch), "2026-03-01 12:00:00"},
        {0, "1970-01-01 08:00:00"},
        {-1, "1970-01-01 07:59:59"},
        {1783127103, "2026-07-04 09:05:03"},
        {kNewYearsEve, "2025-12-31 23:59:59"},
        {kBeforeUtcMidnight, "2026-03-01 07:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(TimeUtil::timeFormatToYYMMDD(c.t), c.expected);
    }
    EXPECT_EQ(TimeUtil::timeFormat("%H:%M", static_cast<int>(kStartEpoch)), "12:00");
}

TEST_F(TimeUtilTest, MillisecondTickWrapsModulo2To32) {
    // 1772337600123 ms modulo 2^32.
    clock().setNow(kStartEpoch, 123456);
    // 2^32 * 412 is 1769526525952, which leaves 2811074171.
    EXPECT_EQ(TimeUtil::get_system_tick(), 2811074171u);
    clock().setNow(kStartEpoch, 123999);
    EXPECT_EQ(TimeUtil::get_system_tick(), 2811074171u);  // micros are cut, not rounded

    // 2^32 ms is 4294967.296 s.
    clock().setNow(4294967, 0);
    // 4294967000 ms is 296 ms short of 2^32, so the next reading, 296000 microseconds later, lands
    // on 0.
    const uint32_t before = TimeUtil::get_system_tick();
    EXPECT_EQ(before, 4294967000u);
    clock().setNow(4294967, 296000);
    EXPECT_EQ(TimeUtil::get_system_tick(), 0u);
    clock().setNow(4294968, 0);
    const uint32_t after = TimeUtil::get_system_tick();
    EXPECT_EQ(after, 704u);
    // Unsigned subtraction wraps as well: 704 - 4294967000 modulo 2^32 is 704 + 296 = 1000. The
    // elapsed time holds as long as it is below 2^32 ms, about 49.7 days.
    EXPECT_EQ(static_cast<uint32_t>(after - before), 1000u);  // the difference survives the wrap
}

TEST_F(TimeUtilTest, MillisecondTickFollowsTheFrames) {
    const uint32_t start = TimeUtil::get_system_tick();
    advance(2.5);
    EXPECT_EQ(TimeUtil::get_system_tick() - start, 2500u);
}

TEST_F(TimeUtilTest, MoveDurationIsDistanceOverAFractionOfTheWindowWidth) {
    // The window is 320 points wide; 50 points at 320 / 2 points a second.
    EXPECT_FLOAT_EQ(TimeUtil::toSpeedForBetwennTwoPoints(lumen::Point(0, 0), lumen::Point(30, 40), 2.0f), 0.3125f);
    // Dividing the width by 320 gives 1 point a second, so the duration equals the distance. The
    // points are swapped here, which must not change its sign.
    EXPECT_FLOAT_EQ(TimeUtil::toSpeedForBetwennTwoPoints(lumen::Point(30, 40), lumen::Point(0, 0), 320.0f), 50.0f);
    EXPECT_FLOAT_EQ(TimeUtil::toSpeedForBetwennTwoPoints(lumen::Point(7, 7), lumen::Point(7, 7), 2.0f), 0.0f);
}
