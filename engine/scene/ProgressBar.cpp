/*
 * Wraps a sprite as a progress display, copying the sprite's content size once at construction.
 */
#include "engine/scene/ProgressBar.h"

#include <cstdio>

#include "engine/base/Guard.h"

namespace lumen {

ProgressBar::ProgressBar(Sprite* sprite) : sprite_(sprite) {
    setAnchor(Point(0.5f, 0.5f));
    if (sprite != nullptr) setContentSize(sprite->contentSize());
}

ProgressBar* ProgressBar::create(Sprite* sprite) {
    LM_GUARD(sprite != nullptr, nullptr);
    return createNode<ProgressBar>(sprite);
}

float ProgressBar::drawnPercent() const {
    // A plain percent_ <= 0 would let NaN through, and the next line would then return 100.
    if (!(percent_ > 0)) return 0;  // also NaN
    return percent_ < 100 ? percent_ : 100;
}

std::string ProgressBar::describe() const {
    char text[48];
    // Prints the stored value, so 150 shows as 150 here although drawnPercent gives 100.
    std::snprintf(text, sizeof text, "%s percent=%g", type_ == Type::Bar ? "bar" : "radial",
                  static_cast<double>(percent_));
    return text;
}

}  // namespace lumen
