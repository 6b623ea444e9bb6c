/*
 * Builds the overlay in one pass: the translucent black layer is added first and the centred
 * animation becomes its child.
 */
#include "Protocol/ConnectionToServerLayer.h"

#include "LoadingAnimationNode.h"
#include "Util/VisibleRect.h"
#include "engine/scene/ColorLayer.h"

bool ConnectionToServerLayer::init() {
    if (!BanPenetrateTouchLayer::init()) return false;
    lumen::ColorLayer* dimmer = lumen::ColorLayer::create(lumen::Color4B(0, 0, 0, 180));
    addChild(dimmer);
    // Without an animation node the overlay still comes up, as a bare dimmer.
    if (auto* loading =
            LoadingAnimationNode::createCCBNodeAndAnmitionmanage("LoadingAnimationNode", "LoadingAnimationNode")) {
        loading->setPosition(VisibleRect::center());
        dimmer->addChild(loading);
    }
    return true;
}
