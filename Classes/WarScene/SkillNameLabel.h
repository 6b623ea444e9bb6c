#pragma once
// The name of a card skill over its card: it bounces out in blue, stays a
// moment and goes.
#include <string>

#include "engine/scene/Node.h"

class SkillNameLabel : public lumen::Node {
public:
    static constexpr float kFontSize = 16;
    static constexpr float kGrowSeconds = 1.5f;
    static constexpr float kPauseSeconds = 0.5f;

    // The label of `text`, its animation started.
    static SkillNameLabel* create_text(const std::string& text);

protected:
    ~SkillNameLabel() override = default;
};
