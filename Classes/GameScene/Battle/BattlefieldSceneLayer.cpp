/*
 * Builds the battle page by centring its picture on the visible area; init fails if the base or
 * the picture does.
 */
#include "GameScene/Battle/BattlefieldSceneLayer.h"

#include "Util/VisibleRect.h"
#include "engine/scene/Sprite.h"

bool BattlefieldSceneLayer::init() {
    if (!BanPenetrateTouchLayer::init()) return false;
    lumen::Sprite* background = lumen::Sprite::createWithFile(kBackground);
    if (background == nullptr) return false;
    background->setPosition(VisibleRect::center());
    addChild(background);
    return true;
}
