#pragma once
#include "engine/base/Geometry.h"

// The visible area, taken from the engine on first use and kept for the run.
class VisibleRect {
public:
    static lumen::Size getWinSize();
    static lumen::Rect getVisibleRect();
    // The visible area's origin plus half its size.
    static lumen::Point center();
    // Forgets the cached rectangle (a new engine with another frame size).
    static void reset();

private:
    static void lazyInit();
    static lumen::Rect s_rect;
};
