#pragma once
#include "engine/actions/Action.h"

namespace lumen {

class Progressable;

// Drives a progress bar's percentage from a start value (its current one,
// unless given) to an end value. The bar reports the in-flight value.
class ProgressTo : public FiniteTimeAction {
public:
    ProgressTo(float seconds, float to) : FiniteTimeAction(seconds), to_(to) {}
    static ProgressTo* create(float seconds, float to);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    Progressable* bar_ = nullptr;
    float from_ = 0;
    float to_;
    bool fixedFrom_ = false;
};

class ProgressFromTo : public ProgressTo {
public:
    ProgressFromTo(float seconds, float from, float to) : ProgressTo(seconds, to) {
        from_ = from;
        fixedFrom_ = true;
    }
    static ProgressFromTo* create(float seconds, float from, float to);
};

}  // namespace lumen
