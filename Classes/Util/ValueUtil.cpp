/*
 * Stateless helpers that unbox engine values, read screen measures, parse colours, work out a
 * heading and replace text. Input that cannot be used gives a neutral value such as 0, black or an
 * empty string, which a caller cannot tell from a real result.
 */
#include "Util/ValueUtil.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/core/Engine.h"

int ValueUtil::getIntForObject(lumen::Ref* object) {
    auto* boxed = lumen::as<lumen::Integer>(object);
    return boxed != nullptr ? boxed->value() : 0;
}

std::string ValueUtil::getStrForObject(lumen::Ref* object) {
    auto* boxed = lumen::as<lumen::String>(object);
    return boxed != nullptr ? boxed->text() : std::string();
}

lumen::Size ValueUtil::getWinSize() {
    lumen::Engine* engine = lumen::Engine::current();
    return engine != nullptr ? engine->director().winSize() : lumen::Size();
}

float ValueUtil::getContentScaleValue(float length) {
    lumen::Engine* engine = lumen::Engine::current();
    return length * (engine != nullptr ? engine->director().contentScale() : 1.0f);
}

lumen::Color3B ValueUtil::charToColor(const std::string& text) {
    // Read like "%X": blanks, an optional sign and "0x", then hex digits.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The prefix is skipped only when a hex digit follows it; otherwise the 0 is read as the whole
    // number and the x ends it, which gives black.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && i + 2 < text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
        i += 2;
    }
    uint32_t value = 0;
    bool digits = false;
    for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        // Long input wraps at 32 bits and only the low 24 are used, so the last six digits decide:
        // "12FF8000" gives (255, 128, 0). Short forms are not widened: "F80" gives (0, 15, 128).
        value = value * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
        digits = true;
    }
    if (!digits) return lumen::Color3B(0, 0, 0);
    if (negative) value = 0u - value;
    return lumen::Color3B(static_cast<uint8_t>((value >> 16) & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
                          static_cast<uint8_t>(value & 0xFF));
}

// Handles each quadrant apart, so that atan gets a non-negative ratio and no division by zero
// happens. With y upwards the angle grows clockwise from 0 at the right: straight below is 90,
// left 180, above 270. From (0, 0) to (10, 10) dx and dy are -10, so the last branch gives 270 +
// 45 = 315. Equal points give 0.
float ValueUtil::PointRotate(lumen::Point first, lumen::Point second) {
    const double pi = static_cast<double>(3.1415927410125732f);
    auto deg = [pi](double r) { return r * 180.0 / pi; };
    double dx = static_cast<double>(first.x) - second.x;
    double dy = static_cast<double>(first.y) - second.y;
    double angle;
    if (dx >= 0 && dy < 0) {
        angle = dx == 0 ? 270 : 180 + deg(std::atan(-dy / dx));
    } else if (dx > 0 && dy >= 0) {
        angle = dy == 0 ? 180 : 90 + deg(std::atan(dx / dy));
    } else if (dx <= 0 && dy > 0) {
        angle = dx == 0 ? 90 : deg(std::atan(dy / -dx));
    } else {
        angle = dy == 0 ? 0 : 270 + deg(std::atan(-dx / -dy));
    }
    return static_cast<float>(angle);
}

std::string ValueUtil::replaceString(const std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern would match without moving last forward, and the loop below would never
    // end.
    if (from.empty()) return text;
    size_t pos = text.find(from);
    if (pos == std::string::npos) {
        std::printf("can not find \"%s\" in \"%s\"\n", from.c_str(), text.c_str());
        return std::string();
    }
    std::string out;
    size_t last = 0;
    // The search runs over text, not out, so inserted text is not matched again: "aaa" with "aa"
    // to "b" gives "ba".
    for (; pos != std::string::npos; pos = text.find(from, last)) {
        out.append(text, last, pos - last);
        out += to;
        last = pos + from.size();
    }
    out.append(text, last, std::string::npos);
    return out;
}
