/*
 * Turns a relative move into an absolute one by computing the end point at each start, so repeated
 * runs add up.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace lumen {

MoveBy* MoveBy::create(float seconds, Point delta) { return make<MoveBy>(seconds, delta); }

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    to_ = from_ + delta_;
}

MoveBy* MoveBy::reverse() const { return make<MoveBy>(duration(), Point(-delta_.x, -delta_.y)); }

}  // namespace lumen
