/*
 * Keeps calendar and monotonic time as two separate microsecond counters: advancing moves both,
 * while `setNow` changes the calendar one alone.
 */
#include "engine/platform/ManualClock.h"

namespace lumen {

ManualClock::ManualClock(int64_t epochSeconds) : wallMicros_(epochSeconds * 1000000) {}

WallTime ManualClock::wallTime() const {
    int64_t us = wallMicros_.load();
    int64_t sec = us / 1000000;
    // The remainder takes the sign of `us`: -1 gives second 0 and -1, corrected below to second -1
    // and 999999.
    int64_t rem = us % 1000000;
    if (rem < 0) {  // before 1970: keep micros in 0..999999
        rem += 1000000;
        --sec;
    }
    return WallTime{sec, static_cast<int32_t>(rem)};
}

uint64_t ManualClock::monotonicMillis() const { return static_cast<uint64_t>(monoMicros_.load() / 1000); }

void ManualClock::setNow(int64_t epochSeconds, int32_t micros) { wallMicros_.store(epochSeconds * 1000000 + micros); }

void ManualClock::advanceMicros(int64_t micros) {
    // Ignoring zero and negative steps keeps the monotonic time from running backward.
    if (micros <= 0) return;
    wallMicros_.fetch_add(micros);
    monoMicros_.fetch_add(micros);
}

}  // namespace lumen
