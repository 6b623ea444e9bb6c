#pragma once
// The six natures of a card (1 hp, 2 attack, 3 defence, 4 critical hit, 5
// damage reduction, 6 speed): the card's level of each, its nature row and
// the gain of the next level, and the two pictures of the nature popup.
// Any other number is no nature: level 0, no row, gain 0, no pictures.
#include <string>

class card_pObject;
class card_natureObject;

class CardNatures {
public:
    static constexpr int kCount = 6;

    static bool isNature(int nature) { return nature >= 1 && nature <= kCount; }
    static int level(const card_pObject& card, int nature);
    static card_natureObject* row(const card_pObject& card, int nature);
    static int nextGain(const card_pObject& card, int nature);
    // "natrue_icon_font_sprite" and "nature_p_sprite" of the popup.
    static std::string fontFrame(int nature);
    static std::string pictureFrame(int nature);
};
