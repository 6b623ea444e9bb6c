#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/TextDefinition.h"

namespace lumen {
class Node;
class Sprite;
}  // namespace lumen

// Number and time texts, label font definitions and sprite image changes.
class NodexUtil {
public:
    static std::string intValueToString(int n);
    // "mm:ss", minutes wrapping at 60.
    static std::string timeToStringMinute(int seconds);
    // "hh:mm:ss", hours not wrapping.
    static std::string timeToStringHour(int seconds);

    // The font and size with the game's shadow: offset (-1, -1), blur -1.
    static lumen::TextDefinition getTextDefinition(float size, const std::string& font);
    static lumen::TextDefinition getTextDefinitionColor(float size, const std::string& font, lumen::Color3B color);

    // Shows the frame of that name from the frame cache; a missing frame
    // logs "frame(<name>)==NULL" and leaves the sprite as it was.
    static void replaceSpriteFrame(lumen::Sprite* sprite, const std::string& name);
    // Shows the image file through the texture cache; an image that cannot
    // be loaded logs "frame==NULL" and leaves the sprite as it was.
    static void replaceTexture(lumen::Sprite* sprite, const std::string& file);

    static void add_gray(lumen::Node* sprite);
    // Back to the standard textured program.
    static void remove_gray(lumen::Sprite* sprite);
};
