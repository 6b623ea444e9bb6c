#include "GameScene/CenterLayer/StarNode.h"

#include "engine/scene/Sprite.h"

bool StarNode::init() {
    set_star_count(1);
    return true;
}

void StarNode::set_star_count(int n) {
    clearChildren();
    for (int i = 0; i < n; ++i) {
        // The texture cache logs an image it cannot load; the row stays short.
        lumen::Sprite* star = lumen::Sprite::createWithFile(kStarImage);
        if (star == nullptr) return;
        star->setPosition(static_cast<float>(i) * star->contentSize().width + kFirstStarX, 0);
        addChild(star);
    }
}
