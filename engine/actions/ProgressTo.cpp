/*
 * Interpolates the percentage of a node that implements `Progressable`. ProgressTo reads its start
 * value when it starts, while ProgressFromTo keeps the one it was given.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/actions/Progressable.h"
#include "engine/base/Guard.h"
#include "engine/scene/Node.h"

namespace lumen {

ProgressTo* ProgressTo::create(float seconds, float to) { return make<ProgressTo>(seconds, to); }

ProgressFromTo* ProgressFromTo::create(float seconds, float from, float to) {
    return make<ProgressFromTo>(seconds, from, to);
}

void ProgressTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // A node of another type leaves this null, which `update` tests before each use.
    bar_ = dynamic_cast<Progressable*>(target);
    LM_CHECK(bar_ != nullptr);
    if (bar_ != nullptr && !fixedFrom_) from_ = bar_->percent();
}

void ProgressTo::update(double t) {
    if (target_ == nullptr || bar_ == nullptr) return;
    bar_->setPercent(t >= 1.0 ? to_ : static_cast<float>(from_ + (to_ - from_) * t));
}

}  // namespace lumen
