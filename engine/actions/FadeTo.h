#pragma once
#include <cstdint>

#include "engine/actions/Action.h"

namespace lumen {

// Fades the node's opacity from its current value to a target value.
class FadeTo : public FiniteTimeAction {
public:
    FadeTo(float seconds, uint8_t opacity) : FiniteTimeAction(seconds), to_(opacity) {}
    static FadeTo* create(float seconds, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    uint8_t from_ = 255;
    uint8_t to_;
};

}  // namespace lumen
