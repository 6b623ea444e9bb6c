/*
 * Keeps the fill in the node's own colour and opacity, with no field of its own, so later changes
 * to either change the fill. The sized constructor sets these through the other one before setting
 * its size.
 */
#include "engine/scene/ColorLayer.h"

#include <cstdio>

namespace lumen {

ColorLayer::ColorLayer(Color4B rgba) {
    setColor(Color3B(rgba.r, rgba.g, rgba.b));
    setOpacity(rgba.a);
}

ColorLayer::ColorLayer(Color4B rgba, float width, float height) : ColorLayer(rgba) {
    setContentSize(Size(width, height));
}

ColorLayer* ColorLayer::create(Color4B rgba) { return createNode<ColorLayer>(rgba); }

ColorLayer* ColorLayer::create(Color4B rgba, float width, float height) {
    return createNode<ColorLayer>(rgba, width, height);
}

std::string ColorLayer::describe() const {
    char text[48];
    // With all four parts at 255 the text takes 22 characters, well within the buffer.
    std::snprintf(text, sizeof text, "rgba=(%d,%d,%d,%d)", color().r, color().g, color().b, opacity());
    return text;
}

}  // namespace lumen
