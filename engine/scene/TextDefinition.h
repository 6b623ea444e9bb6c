#pragma once
#include <string>

#include "engine/base/Geometry.h"

namespace lumen {

// How a text label draws its text.
struct TextDefinition {
    std::string fontName;
    float fontSize = 16;
    Color3B fillColor;
    bool shadowEnabled = false;
    Point shadowOffset;
    float shadowBlur = 0;
};

}  // namespace lumen
