#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace lumen {

// Moves the node to a point; the end position is exact.
class MoveTo : public FiniteTimeAction {
public:
    MoveTo(float seconds, Point to) : FiniteTimeAction(seconds), to_(to) {}
    static MoveTo* create(float seconds, Point to);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    Point from_;
    Point to_;
};

}  // namespace lumen
