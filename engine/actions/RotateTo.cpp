/*
 * Turns a node by a signed angle worked out at start from its rotation.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace lumen {

RotateTo* RotateTo::create(float seconds, float degrees) { return make<RotateTo>(seconds, degrees); }

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->rotation();
    // From 350 to 10 the difference is -340, which becomes 20: the node turns on through 360.
    float diff = std::fmod(to_ - from_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

void RotateTo::update(double t) {
    if (target_ == nullptr) return;
    target_->setRotation(t >= 1.0 ? to_ : static_cast<float>(from_ + delta_ * t));
}

}  // namespace lumen
