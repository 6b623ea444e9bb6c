/*
 * Reads calendar time from the system clock, which can be adjusted in either direction, and
 * elapsed time from the steady clock, whose starting point is arbitrary, so its differences are
 * what count.
 */
#include "engine/platform/SystemClock.h"

#include <chrono>

namespace lumen {

WallTime SystemClock::wallTime() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return WallTime{us / 1000000, static_cast<int32_t>(us % 1000000)};
}

uint64_t SystemClock::monotonicMillis() const {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace lumen
