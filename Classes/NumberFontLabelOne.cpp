/*
 * Draws a number as a row of digit sprites, rebuilt from nothing on each upload_value. init loads
 * the sheet first, so that the digit frames can be found by name.
 */
#include "NumberFontLabelOne.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/Sprite.h"

bool NumberFontLabelOne::init() {
    if (!lumen::Node::init()) return false;
    lumen::Engine::current()->frames().loadSheet("number_image.plist");
    return true;
}

void NumberFontLabelOne::upload_value(int n) {
    clearChildren();
    std::string digits = std::to_string(n < 0 ? 0 : n);
    float edge = 0;
    float lastWidth = 0;
    float lastHeight = 0;
    for (char d : digits) {
        char frame[16];
        std::snprintf(frame, sizeof frame, "red_%c.png", d);
        lumen::Sprite* sprite = lumen::Sprite::createWithFrameName(frame);
        if (sprite == nullptr) continue;  // a missing digit image adds nothing
        lumen::Size size = sprite->contentSize();
        sprite->setScale(0.6f);
        // 0.3 is half the 0.6 scale: with digits 20 wide the first sits at x 6 and moves the edge
        // to 12, the second at 18.
        sprite->setPosition(edge + 0.3f * size.width, 0.5f * size.height);
        addChild(sprite);
        edge += 0.6f * size.width;
        lastWidth = size.width;
        lastHeight = size.height;
    }
    setContentSize(lumen::Size(edge + 0.3f * lastWidth, lastHeight));
}
