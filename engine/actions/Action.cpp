/*
 * Keeps the time shared by finite actions: `step` adds up microseconds, `updateAt` turns them into
 * a fraction, and subclasses apply it in `update`. Starting comes first, as it sets the node and
 * rewinds the clock, so one object can run repeatedly.
 */
#include "engine/actions/Action.h"

#include <cmath>

namespace lumen {

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() { target_ = nullptr; }

// Rounds to the nearest microsecond: 0.5 s becomes 500000.
FiniteTimeAction::FiniteTimeAction(float seconds)
    : duration_(seconds <= 0 ? 0 : static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6))) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void FiniteTimeAction::step(int64_t dtMicros) {
    elapsed_ += dtMicros < 0 ? 0 : dtMicros;
    if (elapsed_ >= duration_) {
        elapsed_ = duration_;
        updateAt(duration_);
        done_ = true;
    } else {
        updateAt(elapsed_);
    }
}

void FiniteTimeAction::updateAt(int64_t elapsedMicros) {
    // Testing for a zero duration first keeps the division below from seeing 0.
    if (duration_ <= 0 || elapsedMicros >= duration_) {
        update(1.0);
    } else {
        update(static_cast<double>(elapsedMicros) / static_cast<double>(duration_));
    }
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    performed_ = false;
}

void ActionInstant::update(double /*t*/) {
    if (performed_ || target_ == nullptr) return;
    performed_ = true;
    perform();
}

}  // namespace lumen
