#pragma once
#include "engine/base/Geometry.h"

namespace lumen {

// The GL view's stand-in: the device frame in pixels and the design
// resolution that the game lays out in.
class View {
public:
    enum class Policy { None, FixedWidth };

    void setFrameSize(Size frame) { frame_ = frame; }
    Size frameSize() const { return frame_; }

    // Fixed width: the design width stays, the visible height follows the
    // frame's aspect ratio.
    void setDesignResolution(Size design, Policy policy);
    Size designSize() const { return design_; }
    Policy policy() const { return policy_; }
    Size visibleSize() const;
    Point visibleOrigin() const { return Point(0, 0); }

private:
    Size frame_;
    Size design_;
    Policy policy_ = Policy::None;
};

}  // namespace lumen
