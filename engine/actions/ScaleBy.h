#pragma once
#include "engine/actions/ScaleTo.h"

namespace lumen {

// Multiplies the node's scale by a factor; `reverse` divides it again.
class ScaleBy : public ScaleTo {
public:
    ScaleBy(float seconds, float sx, float sy) : ScaleTo(seconds, sx, sy), byX_(sx), byY_(sy) {}
    static ScaleBy* create(float seconds, float scale);
    static ScaleBy* create(float seconds, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy* reverse() const;

private:
    float byX_;
    float byY_;
};

}  // namespace lumen
