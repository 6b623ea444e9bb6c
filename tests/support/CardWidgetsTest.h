#pragma once
#include <initializer_list>
#include <string>

#include "support/EngineTest.h"

// The card widgets drawn from the packaged layouts and placeholder images,
// with small card tables of their own and one sheet holding every frame the
// widgets show (loaded as the screens that show them load theirs).
//
// Player card types, each "card_<id>" with card name id <id> + 9000:
//   101 quality 4, 3 stars, profession 1 (attack), command 5
//   102 quality 6, 2 stars, profession 2 (speed)
//   103 quality 7, 1 star,  profession 3 (defence)
//   104 quality 8, 5 stars, profession 4 (none of the three)
//   105 quality 9, 4 stars, profession 1
//   106 quality 5, 2 stars, profession 2
//   107 quality 1, 1 star,  profession 3
// Monster card types: 501 quality 5, 2 stars, profession 3, "monster_501";
// 101 quality 2, 1 star, profession 2, "monster_101" (shadowed by the player
// card type of the same id).
class CardWidgetsTest : public EngineTest {
protected:
    static constexpr int kUnknownType = 999;
    static constexpr int kMonsterType = 501;

    void SetUp() override;
    // Copies packaged layout files among the test's assets.
    void usePackagedLayouts(std::initializer_list<const char*> layouts);
    // The card's name in the string table.
    static std::string cardName(int type) { return "card name " + std::to_string(type); }
    // The image a sprite member shows, and the text of a label member.
    static std::string imageOf(lumen::Node* root, const std::string& member);
    static std::string textOf(lumen::Node* root, const std::string& member);
};
