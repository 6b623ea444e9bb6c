#pragma once
// The figures of a card on its detail pages: level, command cost, the four
// stats with what the equipment adds to each, fight power and the names of
// the card's four unions. The page hands the members of its layout to
// assignMember; a label the layout lacks is skipped.
#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class card_pObject;

class CardFigures {
public:
    static constexpr int kUnionCount = 4;

    // Draws the card's figures; nothing without a card. A card without a
    // union row leaves the union names as they were.
    void draw(card_pObject* card);
    // Binds the layout member `name` when it is one of the figures' labels;
    // false for any other name.
    bool assignMember(const std::string& name, lumen::Node* node);

    lumen::RefPtr<lumen::Label> level;                                // "lvl_ttf"
    lumen::RefPtr<lumen::Label> command;                              // "ts_ttf"
    lumen::RefPtr<lumen::Label> hp;                                   // "hp_ttf"
    lumen::RefPtr<lumen::Label> att;                                  // "att_ttf"
    lumen::RefPtr<lumen::Label> def;                                  // "def_ttf"
    lumen::RefPtr<lumen::Label> speed;                                // "speed_ttf"
    lumen::RefPtr<lumen::Label> hpAdd;                                // "hp_add_ttf"
    lumen::RefPtr<lumen::Label> attAdd;                               // "att_add_ttf"
    lumen::RefPtr<lumen::Label> defAdd;                               // "def_add_ttf"
    lumen::RefPtr<lumen::Label> speedAdd;                             // "speed_add_ttf"
    lumen::RefPtr<lumen::Label> fight;                                // "fight_ttf"
    std::array<lumen::RefPtr<lumen::Label>, kUnionCount> unionNames;  // "m_pSkillLabel1" to "m_pSkillLabel4"
};
