#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"

// The current time, the device's local day and date texts. Times are Unix
// seconds; "local" is the device's time zone.
class TimeUtil {
public:
    static int getNowTimeForSeconds();
    // "Now" of the count-downs and same-day tests.
    static int get_system_tick_m();
    // Milliseconds, wrapping at 2^32: only the difference of two readings
    // means anything.
    static uint32_t get_system_tick();
    static int64_t get_system_tick_um();
    // Seconds since local midnight.
    static int get_system_time();
    static bool is_the_same_day(int a, int b);
    static bool is_the_same_day(int t);
    static std::string timeFormatToYYMMDD(int t);  // "%Y-%m-%d %H:%M:%S"
    static std::string timeFormat(const char* format, int t);
    // Seconds to move from a to b at (window width / k) points a second.
    static float toSpeedForBetwennTwoPoints(lumen::Point a, lumen::Point b, float k);
};
