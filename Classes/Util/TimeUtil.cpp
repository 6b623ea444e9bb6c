/*
 * Gives the current time in several units, compares and formats local dates, and works out a
 * travel time. Every reading of the current time goes through now, so all of them follow the same
 * clock.
 */
#include "Util/TimeUtil.h"

#include <ctime>
#include <vector>

#include "Util/ValueUtil.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemClock.h"
#include "engine/platform/TimeZone.h"

namespace {
// Uses the running engine's clock, and the system clock when there is no engine yet or any more.
lumen::WallTime now() {
    lumen::Engine* engine = lumen::Engine::current();
    return engine != nullptr ? engine->clock().wallTime() : lumen::SystemClock().wallTime();
}
}  // namespace

int TimeUtil::getNowTimeForSeconds() { return static_cast<int>(now().seconds); }

int TimeUtil::get_system_tick_m() { return static_cast<int>(now().seconds); }

uint32_t TimeUtil::get_system_tick() {
    lumen::WallTime t = now();
    uint64_t ms = static_cast<uint64_t>(t.seconds) * 1000u + static_cast<uint64_t>(t.micros / 1000);
    // Keeps the low 32 bits, so the count wraps about every 49.7 days. Compare two ticks by
    // unsigned subtraction, not by size.
    return static_cast<uint32_t>(ms);
}

int64_t TimeUtil::get_system_tick_um() {
    lumen::WallTime t = now();
    return t.seconds * 1000000 + t.micros;
}

int TimeUtil::get_system_time() {
    std::tm local = lumen::localTime(now().seconds);
    lumen::logDebug("h = %d , m = %d ,s = %d", local.tm_hour, local.tm_min, local.tm_sec);
    // Seconds since local midnight: 01:02:03 gives 3600 + 120 + 3 = 3723.
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

bool TimeUtil::is_the_same_day(int a, int b) {
    std::tm first = lumen::localTime(a);
    std::tm second = lumen::localTime(b);
    // Compares calendar days in local time, not a span of 24 hours. The year is needed because the
    // day number repeats each year.
    return first.tm_year == second.tm_year && first.tm_yday == second.tm_yday;
}

bool TimeUtil::is_the_same_day(int t) { return is_the_same_day(t, get_system_tick_m()); }

std::string TimeUtil::timeFormatToYYMMDD(int t) { return timeFormat("%Y-%m-%d %H:%M:%S", t); }

std::string TimeUtil::timeFormat(const char* format, int t) {
    if (format == nullptr || *format == '\0') return std::string();
    std::tm local = lumen::localTime(t);
    // The format is the caller's own literal; grow the buffer until it fits.
    for (size_t size = 64; size <= 4096; size *= 2) {
        std::vector<char> buffer(size);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        size_t n = std::strftime(buffer.data(), buffer.size(), format, &local);
#pragma GCC diagnostic pop
        // A result of 0 means that the text did not fit or is empty, so an empty result also runs
        // through all sizes and ends in the empty string below.
        if (n > 0) return std::string(buffer.data(), n);
    }
    return std::string();
}

float TimeUtil::toSpeedForBetwennTwoPoints(lumen::Point a, lumen::Point b, float k) {
    // The speed crosses the window's width in k units of time. With a width of 960 and k = 2 it is
    // 480, so points 240 apart give 0.5.
    float speed = ValueUtil::getWinSize().width / k;
    return a.distance(b) / speed;
}
