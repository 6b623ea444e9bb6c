#pragma once
#include "engine/actions/MoveTo.h"

namespace lumen {

// Moves the node by a delta from where it stands when the action starts.
class MoveBy : public MoveTo {
public:
    MoveBy(float seconds, Point delta) : MoveTo(seconds, Point()), delta_(delta) {}
    static MoveBy* create(float seconds, Point delta);
    void startWithTarget(Node* target) override;
    MoveBy* reverse() const;

private:
    Point delta_;
};

}  // namespace lumen
