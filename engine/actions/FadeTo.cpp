/*
 * Blends a node's opacity linearly from the value read at start.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

namespace lumen {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) { return make<FadeTo>(seconds, opacity); }

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    from_ = target->opacity();
}

void FadeTo::update(double t) {
    if (target_ == nullptr) return;
    if (t >= 1.0) {
        target_->setOpacity(to_);
        return;
    }
    // The cast truncates: from 255 to 0 at t = 0.5 gives 127.5, stored as 127.
    target_->setOpacity(static_cast<uint8_t>(from_ + (static_cast<int>(to_) - from_) * t));
}

}  // namespace lumen
