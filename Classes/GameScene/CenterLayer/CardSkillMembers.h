#pragma once
#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

// The layout members that the card's skill page and the card type's skill
// tab both show: the card's picture holder, the four skill slots (icon,
// level, name), the selected skill at its level and at the next (icon,
// level, name, description) and the three costs of the upgrade.
struct CardSkillMembers {
    static constexpr size_t kSlots = 4;
    struct Slot {
        lumen::RefPtr<lumen::Sprite> icon;
        lumen::RefPtr<lumen::Label> level;
        lumen::RefPtr<lumen::Label> name;
    };
    struct Panel {
        lumen::RefPtr<lumen::Sprite> icon;
        lumen::RefPtr<lumen::Label> level;
        lumen::RefPtr<lumen::Label> name;
        lumen::RefPtr<lumen::Label> desc;
    };

    // Binds the member of that layout name; false when it is none of these.
    bool assign(const std::string& name, lumen::Node* node);

    lumen::RefPtr<lumen::Node> team_card_node;
    std::array<Slot, kSlots> slots;
    Panel current;
    Panel next;
    lumen::RefPtr<lumen::Label> req_level;
    lumen::RefPtr<lumen::Label> req_gold;
    lumen::RefPtr<lumen::Label> req_stone;
};
