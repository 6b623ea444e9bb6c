/*
 * Checks which icon a drop row turns into and that the icon is usable as soon as it is made. Rows
 * of each drop type go through the factory, and the node that comes back is reduced to an icon
 * name, a kind and a count, so that unrelated icon classes can be compared in one table. A second
 * test takes a card icon from creation to a tap and looks for the viewer it opens.
 */
#include <string>

#include "GameData/drop_objectObject.h"
#include "GameScene/CenterLayer/CardViewInfoLayer.h"
#include "GameScene/CenterLayer/RewardOther.h"
#include "WarScene/DropRewardIcon.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardEquip.h"
#include "WarScene/RewardItem.h"
#include "WarScene/RewardPiece.h"
#include "engine/base/Dictionary.h"
#include "support/DropEntries.h"
#include "support/PackagedAssetsTest.h"

namespace {

// (kind shown, count) of whichever icon it is; (-1, -1) for none.
struct Shown {
    const char* icon;
    int kind;
    int count;
    // The names are compared as text, since comparing the pointers would not be reliable.
    bool operator==(const Shown& o) const { return std::string(icon) == o.icon && kind == o.kind && count == o.count; }
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.icon << " " << s.kind << " x" << s.count;
}

// A null node fails every cast and reaches the last line as "none", while a node of another class
// gives "unknown". An unexpected icon therefore cannot pass for a missing one.
Shown shown(lumen::Node* node) {
    if (auto* i = dynamic_cast<RewardCard*>(node)) return {"card", i->get_card_id(), i->get_card_count()};
    if (auto* i = dynamic_cast<RewardItem*>(node)) return {"item", i->get_item_id(), i->get_item_cout()};
    if (auto* i = dynamic_cast<RewardPiece*>(node)) return {"piece", i->get_item_id(), i->get_item_cout()};
    if (auto* i = dynamic_cast<RewardEquip*>(node)) return {"equipment", i->get_equip_id(), i->get_equip_cout()};
    if (auto* i = dynamic_cast<RewardOther*>(node)) {
        // This icon can hold its type under more than one numbering, so the label records which
        // one is in use. The right number under the wrong numbering still fails.
        return {i->getRewardType() == kRewardTypeDrop ? "drop numbering" : "other numbering", i->get_type(),
                i->get_count()};
    }
    return {node == nullptr ? "none" : "unknown", -1, -1};
}

}  // namespace

class DropRewardIconTest : public PackagedAssetsTest {};

TEST_F(DropRewardIconTest, TheDropTypePicksTheIcon) {
    struct Case {
        int dropType;
        Shown expected;
    };
    // Types 0, 6, 10 and 60 lie around and between the accepted ones and must give no icon, so a
    // range check in place of exact types would show up here.
    const Case cases[] = {
        {20, {"card", 10013, 1}},       {30, {"item", 31, 2}},           {40, {"piece", 601, 3}},
        {50, {"equipment", 101, 4}},    {1, {"drop numbering", 1, 500}}, {2, {"drop numbering", 2, 20}},
        {5, {"drop numbering", 5, 60}}, {0, {"none", -1, -1}},           {6, {"none", -1, -1}},
        {10, {"none", -1, -1}},         {60, {"none", -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drop type " + std::to_string(c.dropType));
        // The low types show their own type; the others their object's.
        int object = c.expected.kind;
        // 77 is a decoy: if a low type showed its object's id, the kind would come out as 77
        // instead of 1, 2 or 5.
        if (c.dropType < 20) object = 77;
        lumen::Node* icon = DropRewardIcon::create(dropRow(c.dropType, object, c.expected.count), true, nullptr);
        Shown expected = c.expected;
        EXPECT_EQ(shown(icon), expected);
    }
    EXPECT_EQ(DropRewardIcon::create(nullptr, true, nullptr), nullptr);
}

// The icon is ready before it is added: in a list it lets drags through,
// and a tap opens its tip on the node given.
TEST_F(DropRewardIconTest, TheIconComesWithItsTouchAndTip) {
    lumen::Node* owner = putOnStage(lumen::Layer::create());
    lumen::Node* icon = DropRewardIcon::create(dropRow(20, 10013, 1), false, owner);
    ASSERT_NE(icon, nullptr);
    // The button is looked up before the icon has a parent, which proves that creation alone
    // builds it.
    auto* button = dynamic_cast<lumen::Button*>(findMember(icon, "m_pBtn"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->zoomOnTouchDown());

    icon->setPosition(160, 240);
    putOnStage(icon, owner);
    EXPECT_TRUE(press(icon, "on_select_click"));
    auto* viewer = findFirst<CardViewInfoLayer>(owner);
    ASSERT_NE(viewer, nullptr);
    // The object id given in the row must reach the viewer unchanged.
    EXPECT_EQ(viewer->get_card_type(), 10013);
}
