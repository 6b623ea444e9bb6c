#include "Util/NodexUtil.h"

#include <cstdio>

std::string NodexUtil::intValueToString(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    return buffer;
}

std::string NodexUtil::timeToStringMinute(int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2d:%.2d", seconds / 60 % 60, seconds % 60);
    return buffer;
}

std::string NodexUtil::timeToStringHour(int seconds) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.2d:%.2d:%.2d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return buffer;
}

lumen::TextDefinition NodexUtil::getTextDefinition(float size, const std::string& font) {
    lumen::TextDefinition definition;
    definition.fontName = font;
    definition.fontSize = size;
    definition.shadowEnabled = true;
    definition.shadowOffset = lumen::Point(-1, -1);
    definition.shadowBlur = -1.0f;
    return definition;
}

lumen::TextDefinition NodexUtil::getTextDefinitionColor(float size, const std::string& font, lumen::Color3B color) {
    lumen::TextDefinition definition = getTextDefinition(size, font);
    definition.fillColor = color;
    return definition;
}

void NodexUtil::add_gray(lumen::Node* /*sprite*/) {}
