/*
 * Scales a node's two axes independently from the values read at start to the targets. Each start
 * reads them again, so a rerun begins from wherever the node is.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace lumen {

ScaleTo* ScaleTo::create(float seconds, float scale) { return make<ScaleTo>(seconds, scale, scale); }
ScaleTo* ScaleTo::create(float seconds, float sx, float sy) { return make<ScaleTo>(seconds, sx, sy); }

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(double t) {
    if (target_ == nullptr) return;
    // Set directly, so the end scale carries no interpolation error.
    if (t >= 1.0) {
        target_->setScaleX(toX_);
        target_->setScaleY(toY_);
        return;
    }
    target_->setScaleX(static_cast<float>(fromX_ + (toX_ - fromX_) * t));
    target_->setScaleY(static_cast<float>(fromY_ + (toY_ - fromY_) * t));
}

}  // namespace lumen
