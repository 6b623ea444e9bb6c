#pragma once
#include "engine/actions/Action.h"

namespace lumen {

// Scales the node to a factor (both axes, or each).
class ScaleTo : public FiniteTimeAction {
public:
    ScaleTo(float seconds, float sx, float sy) : FiniteTimeAction(seconds), toX_(sx), toY_(sy) {}
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    float fromX_ = 1;
    float fromY_ = 1;
    float toX_;
    float toY_;
};

}  // namespace lumen
