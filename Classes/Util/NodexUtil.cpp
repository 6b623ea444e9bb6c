/*
 * Formats numbers and durations, prepares label fonts and swaps what a sprite shows. The text
 * functions depend on their arguments alone. The two replace functions look up their image through
 * the current engine, so they need one to exist, and they touch the sprite only after the lookup
 * has succeeded.
 */
#include "Util/NodexUtil.h"

#include <cstdio>

#include "engine/base/Guard.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"

std::string NodexUtil::intValueToString(int n) {
    // The longest int, -2147483648, takes 11 characters and the closing zero, so 16 bytes are
    // enough.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    return buffer;
}

std::string NodexUtil::timeToStringMinute(int seconds) {
    char buffer[32];
    // The hours are lost on purpose of the second remainder: 3725 seconds are 62 minutes, 62 % 60
    // is 2, and the text is "02:05".
    std::snprintf(buffer, sizeof buffer, "%.2d:%.2d", seconds / 60 % 60, seconds % 60);
    return buffer;
}

std::string NodexUtil::timeToStringHour(int seconds) {
    char buffer[40];
    // Each part is padded to at least two digits but not cut: 3725 gives "01:02:05" and 360000
    // gives "100:00:00".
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
    // Built on the plain definition, so a change to the shadow there reaches coloured labels too.
    lumen::TextDefinition definition = getTextDefinition(size, font);
    definition.fillColor = color;
    return definition;
}

void NodexUtil::add_gray(lumen::Node* /*sprite*/) {}

void NodexUtil::replaceSpriteFrame(lumen::Sprite* sprite, const std::string& name) {
    lumen::Engine* engine = lumen::Engine::current();
    // A null sprite or a missing engine is a broken call, while an unknown frame name is an
    // ordinary failure that is logged below.
    LM_GUARD(sprite != nullptr && engine != nullptr);
    lumen::SpriteFrame* frame = engine->frames().find(name);
    if (frame == nullptr) {
        lumen::logError("frame(%s)==NULL", name.c_str());
        return;
    }
    sprite->setFrame(frame);
}

void NodexUtil::replaceTexture(lumen::Sprite* sprite, const std::string& file) {
    lumen::Engine* engine = lumen::Engine::current();
    LM_GUARD(sprite != nullptr && engine != nullptr);
    // Silently, so that the failure is this one line.
    lumen::Texture* texture = engine->textures().loadSilently(file);
    if (texture == nullptr) {
        lumen::logError("frame==NULL");
        return;
    }
    sprite->setTexture(texture);
}

void NodexUtil::remove_gray(lumen::Sprite* sprite) {
    LM_GUARD(sprite != nullptr);
    sprite->setShaderProgram(lumen::Sprite::kStandardShader);
}
