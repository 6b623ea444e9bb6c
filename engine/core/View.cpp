/*
 * Works out the visible size from the design resolution and the device frame.
 */
#include "engine/core/View.h"

namespace lumen {

void View::setDesignResolution(Size design, Policy policy) {
    design_ = design;
    policy_ = policy;
}

Size View::visibleSize() const {
    // The width test avoids dividing by zero. A design width of 540 on a 1080 by 1920 frame gives
    // 540 by 960.
    if (policy_ == Policy::FixedWidth && frame_.width > 0) {
        return Size(design_.width, design_.width * frame_.height / frame_.width);
    }
    if (policy_ != Policy::None) return design_;
    return frame_;
}

}  // namespace lumen
