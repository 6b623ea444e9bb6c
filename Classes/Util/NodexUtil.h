#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/TextDefinition.h"

namespace lumen {
class Node;
}

// Number and time texts and label font definitions.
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

    static void add_gray(lumen::Node* sprite);
};
