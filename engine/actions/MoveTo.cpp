/*
 * Moves a node in a straight line from its position at start to a fixed point.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace lumen {

MoveTo* MoveTo::create(float seconds, Point to) { return make<MoveTo>(seconds, to); }

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->position();
}

void MoveTo::update(double t) {
    if (target_ == nullptr) return;
    // Assigned instead of interpolated, so the end carries no float rounding.
    if (t >= 1.0) {
        target_->setPosition(to_);
        return;
    }
    target_->setPosition(Point(static_cast<float>(from_.x + (to_.x - from_.x) * t),
                               static_cast<float>(from_.y + (to_.y - from_.y) * t)));
}

}  // namespace lumen
