/*
 * Resolves the end scale at start from the node's current one, so repeated runs compound.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/scene/Node.h"

namespace lumen {

ScaleBy* ScaleBy::create(float seconds, float scale) { return make<ScaleBy>(seconds, scale, scale); }
ScaleBy* ScaleBy::create(float seconds, float sx, float sy) { return make<ScaleBy>(seconds, sx, sy); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

// Inverts each factor, 2 becoming 0.5, so the factors must not be zero.
ScaleBy* ScaleBy::reverse() const { return make<ScaleBy>(duration(), 1.0f / byX_, 1.0f / byY_); }

}  // namespace lumen
