#pragma once
#include "engine/actions/Action.h"

namespace lumen {

// Waits; used inside sequences.
class DelayTime : public FiniteTimeAction {
public:
    explicit DelayTime(float seconds) : FiniteTimeAction(seconds) {}
    static DelayTime* create(float seconds);
    void update(double) override {}
};

}  // namespace lumen
