#pragma once
// One floating number of the card field: a damage, a critical damage or a
// healing, drawn from the digit sheet "number_image.plist" left to right on
// one line. It bounces out, stays a moment, tells the battle scene and goes.
#include <string>

#include "engine/scene/Node.h"

namespace lumen {
class Sprite;
}

// What a number shows: its leading sprite and the colour of its digits.
enum DamageType : int {
    DamageType_Damage = 0,    // "jian.png", red digits
    DamageType_Critical = 1,  // "Critical.png", red digits
    DamageType_Heal = 2,      // "jia.png", green digits
};

class NewDamageNode : public lumen::Node {
public:
    static constexpr float kBounceSeconds = 0.5f;
    static constexpr float kPauseSeconds = 0.5f;

    // The sprites of `value` as `type` shows it. A negative value shows its
    // absolute value; a frame missing from the cache adds nothing.
    static NewDamageNode* create_nomal_attack(DamageType type, int value);

    // Bounces out from its scale to 1, pauses, posts
    // "BATTLE_FIELD_CARD_DAMAGE_ANIMIATION_END" and removes itself.
    void action_animition();

protected:
    ~NewDamageNode() override = default;

private:
    // Adds the frame's sprite right of the cursor and moves the cursor past
    // it; a missing frame (logged) leaves the cursor where it was.
    void add_after(const std::string& frame, int& cursor);
    // The frame's sprite added at (0, 0); null when the frame is missing.
    lumen::Sprite* add_frame(const std::string& frame);
};
