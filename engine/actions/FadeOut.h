#pragma once
#include "engine/actions/FadeTo.h"

namespace lumen {

// Fades from fully opaque (255) to 0, whatever the opacity was before.
class FadeOut : public FadeTo {
public:
    explicit FadeOut(float seconds) : FadeTo(seconds, 0) {}
    static FadeOut* create(float seconds);
    void startWithTarget(Node* target) override;
};

}  // namespace lumen
