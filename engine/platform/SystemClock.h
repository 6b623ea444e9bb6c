#pragma once
#include "engine/platform/Clock.h"

namespace lumen {

// The machine's real time.
class SystemClock : public Clock {
public:
    WallTime wallTime() const override;
    uint64_t monotonicMillis() const override;
};

}  // namespace lumen
