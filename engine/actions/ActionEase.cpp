/*
 * Bends time for an inner action: the ease takes over its duration, starts and stops it, and
 * passes an eased fraction to its `update`. The ease does not call the inner `step`, so it keeps
 * the only running clock.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Guard.h"

namespace lumen {

ActionEase::ActionEase(FiniteTimeAction* inner)
    : FiniteTimeAction(inner != nullptr ? inner->durationMicros() : 0), inner_(inner) {
    LM_CHECK(inner != nullptr);
}

void ActionEase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    FiniteTimeAction::stop();
}

void ActionEase::update(double t) {
    if (!inner_ || target_ == nullptr) return;
    // The end bypasses the curve, so rounding in it cannot leave the inner action short.
    inner_->update(t >= 1.0 ? 1.0 : ease(t));
}

EaseBounceOut* EaseBounceOut::create(FiniteTimeAction* inner) { return make<EaseBounceOut>(inner); }

double EaseBounceOut::bounceOut(double t) {
    const double k = 7.5625;
    // Four parabolas that meet at 1: at t = 1/2.75 this one gives 1, and the next gives 0.25 +
    // 0.75.
    if (t < 1 / 2.75) return k * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

EaseBounceInOut* EaseBounceInOut::create(FiniteTimeAction* inner) { return make<EaseBounceInOut>(inner); }

double EaseBounceInOut::ease(double t) const {
    // The first half is the bounce mirrored: t = 0.25 gives (1 - 0.765625) * 0.5, about 0.117.
    if (t < 0.5) return (1 - EaseBounceOut::bounceOut(1 - t * 2)) * 0.5;
    return EaseBounceOut::bounceOut(t * 2 - 1) * 0.5 + 0.5;
}

EaseBackIn* EaseBackIn::create(FiniteTimeAction* inner) { return make<EaseBackIn>(inner); }

double EaseBackIn::ease(double t) const {
    const double s = 1.70158;
    // Negative early on: t = 0.5 gives about -0.088.
    return t * t * ((s + 1) * t - s);
}

}  // namespace lumen
