#pragma once
#include <cstdint>

namespace lumen {

struct WallTime {
    int64_t seconds = 0;  // Unix seconds
    int32_t micros = 0;   // 0..999999
};

// Where the engine and the game read the time. Injectable: the desktop host
// and the tests use a manual clock that the frame steps move forward.
// Readable from any thread.
class Clock {
public:
    virtual ~Clock() = default;
    virtual WallTime wallTime() const = 0;
    // A millisecond tick that only goes forward (not tied to the calendar).
    virtual uint64_t monotonicMillis() const = 0;
    // The device's calendar clock in whole seconds.
    int64_t deviceSeconds() const { return wallTime().seconds; }
};

}  // namespace lumen
