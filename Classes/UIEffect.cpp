/*
 * Ends the effect along one path: a touch with click-close on and a finished timeline both reach
 * close(), which posts the optional notice and then detaches the node.
 */
#include "UIEffect.h"

#include "NotificationNames.h"
#include "engine/core/Engine.h"
#include "engine/scene/ColorLayer.h"

bool UIEffect::init() {
    if (!BanPenetrateTouchLayer::init()) return false;
    // Black at alpha 230 of 255, about 90% opaque.
    addChild(lumen::ColorLayer::create(lumen::Color4B(0, 0, 0, 230)));
    return true;
}

void UIEffect::close() {
    if (guideNotice_) lumen::Engine::current()->notifications().post(uieffect_close);
    detach(true);
}

bool UIEffect::onTouchBegan(lumen::Touch*) {
    if (clickClose_) close();
    // Claims the touch even when it does not close the effect.
    return true;
}

void UIEffect::onTimelineDone(const std::string&) { close(); }
