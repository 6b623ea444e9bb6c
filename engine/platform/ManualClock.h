#pragma once
#include <atomic>

#include "engine/platform/Clock.h"

namespace lumen {

// A clock that moves only when told to: the engine's frame steps advance it
// by their duration, and tests set the calendar time with `setNow`.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t epochSeconds = 0);

    WallTime wallTime() const override;
    uint64_t monotonicMillis() const override;

    void setNow(int64_t epochSeconds, int32_t micros = 0);
    void advanceMicros(int64_t micros);

private:
    std::atomic<int64_t> wallMicros_;
    std::atomic<int64_t> monoMicros_{0};
};

}  // namespace lumen
