// A drop preview entry: the icon of its drop type with the object's id, in
// place of the icon it showed before, letting drags through and opening
// its tip on the tip parent; drops of other types leave it empty.
#include <gtest/gtest.h>

#include <functional>

#include "GameScene/CenterLayer/CardViewInfoLayer.h"
#include "GameScene/CenterLayer/DropNode.h"
#include "GameScene/CenterLayer/ItemTip.h"
#include "GameScene/CenterLayer/PieceTip.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardEquip.h"
#include "WarScene/RewardItem.h"
#include "WarScene/RewardPiece.h"
#include "engine/base/RefPtr.h"
#include "support/DropEntries.h"
#include "support/PackagedAssetsTest.h"

namespace {

class DropNodeTest : public PackagedAssetsTest {};

// The id an icon of the expected class shows; -1 for another class.
template <class Icon>
int idOf(lumen::Node* node, int (Icon::*get)() const) {
    auto* icon = dynamic_cast<Icon*>(node);
    return icon != nullptr ? (icon->*get)() : -1;
}

template <class Tip>
bool isTip(lumen::Node* node) {
    return dynamic_cast<Tip*>(node) != nullptr;
}

TEST_F(DropNodeTest, ShowsTheIconOfItsDropTypeAlone) {
    struct Case {
        const char* name;
        int dropType;
        int objectType;
        std::function<int(lumen::Node*)> id;  // null: no icon
        std::function<bool(lumen::Node*)> tip;
    };
    const Case cases[] = {
        {"card", 20, 10013, [](lumen::Node* n) { return idOf(n, &RewardCard::get_card_id); }, isTip<CardViewInfoLayer>},
        {"item", 30, 39, [](lumen::Node* n) { return idOf(n, &RewardItem::get_item_id); }, isTip<ItemTip>},
        {"piece", 40, 601, [](lumen::Node* n) { return idOf(n, &RewardPiece::get_item_id); }, isTip<PieceTip>},
        {"equipment", 50, 401, [](lumen::Node* n) { return idOf(n, &RewardEquip::get_equip_id); }, isTip<ItemTip>},
        {"gold", 1, 0, nullptr, nullptr},
        {"card experience", 5, 0, nullptr, nullptr},
        {"unknown", 77, 31, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lumen::RefPtr<lumen::Node> tipParent(putOnStage(lumen::Node::create()));
        lumen::RefPtr<DropNode> node(DropNode::create());
        node->setTipParent(tipParent.get());
        putOnStage(node.get());
        // What it showed before goes, whatever comes now.
        node->upload_value(dropRow(30, 40, 1));
        node->upload_value(dropRow(c.dropType, c.objectType, 1));
        if (!c.id) {
            EXPECT_EQ(node->childCount(), 0u);
        } else {
            ASSERT_EQ(node->childCount(), 1u);
            lumen::Node* icon = node->children()[0];
            EXPECT_EQ(c.id(icon), c.objectType);
            lumen::Button* button = findButton(icon, "on_select_click");
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->zoomOnTouchDown());  // drags reach the list
            ASSERT_TRUE(press(icon, "on_select_click"));
            ASSERT_EQ(tipParent->childCount(), 1u);
            EXPECT_TRUE(c.tip(tipParent->children()[0]));
            EXPECT_EQ(tipParent->children()[0]->z(), 4);
        }
        node->detach(true);
        tipParent->detach(true);
    }
}

}  // namespace
