#pragma once
#include <string>

#include "engine/base/Geometry.h"

namespace lumen {
class Ref;
}

// Unboxing of engine values and a few small numeric helpers.
class ValueUtil {
public:
    // 0 / "" for null or an object of another kind.
    static int getIntForObject(lumen::Ref* object);
    static std::string getStrForObject(lumen::Ref* object);

    static lumen::Size getWinSize();
    static float getContentScaleValue(float length);

    // "FF8000" -> (255, 128, 0); text that is not hexadecimal gives black.
    static lumen::Color3B charToColor(const std::string& text);
    // The direction from `first` to `second` in degrees, 0 up to 360; the
    // battle turns its flying effects with it.
    static float PointRotate(lumen::Point first, lumen::Point second);

    // Every occurrence of `from` replaced; "" (and a line on standard
    // output) when it does not occur.
    static std::string replaceString(const std::string& text, const std::string& from, const std::string& to);
};
