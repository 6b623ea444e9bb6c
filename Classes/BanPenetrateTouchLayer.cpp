/*
 * Sets up one-by-one, swallowed touches at init; the true from onTouchBegan is what claims each
 * touch.
 */
#include "BanPenetrateTouchLayer.h"

bool BanPenetrateTouchLayer::init() {
    if (!lumen::Layer::init()) return false;
    setTouchEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    return true;
}

bool BanPenetrateTouchLayer::onTouchBegan(lumen::Touch*) { return true; }
