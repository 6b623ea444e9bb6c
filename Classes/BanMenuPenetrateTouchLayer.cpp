/*
 * Adds the dimmer first, ahead of the base's touch setup and of children added later.
 */
#include "BanMenuPenetrateTouchLayer.h"

#include "engine/scene/ColorLayer.h"

bool BanMenuPenetrateTouchLayer::init() {
    addChild(lumen::ColorLayer::create(lumen::Color4B(0, 0, 0, 200)));
    return BanPenetrateTouchLayer::init();
}
