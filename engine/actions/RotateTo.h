#pragma once
#include "engine/actions/Action.h"

namespace lumen {

// Turns the node to an angle (degrees, clockwise) the short way round; the
// end rotation is exactly the angle asked for.
class RotateTo : public FiniteTimeAction {
public:
    RotateTo(float seconds, float degrees) : FiniteTimeAction(seconds), to_(degrees) {}
    static RotateTo* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    float from_ = 0;
    float delta_ = 0;
    float to_;
};

}  // namespace lumen
