#include <functional>
#include <string>
#include <vector>

#include "GameScene/CenterLayer/CardViewInfoLayer.h"
#include "GameScene/CenterLayer/ItemTip.h"
#include "GameScene/CenterLayer/PieceTip.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardEquip.h"
#include "WarScene/RewardItem.h"
#include "WarScene/RewardPiece.h"
#include "support/PackagedAssetsTest.h"

namespace {

// Kinds of the packaged tables: item 31, equipment 101, chip 601 and card
// 10013 (quality 3), each with its icon image.
constexpr int kItem = 31;
constexpr int kEquip = 101;
constexpr int kChip = 601;
constexpr int kCard = 10013;
constexpr int kCardQuality = 3;
constexpr int kNoKind = 9999;

// One of the tappable icons, built as its owners build it, with its kind
// and count set; `opened` is the kind its tip shows (0 when the node is no
// tip of that icon); `tipName` the kind's name on an item, equipment or
// chip tip (null for the card's view).
struct Icon {
    const char* name;
    std::function<lumen::Node*(int id, int count)> build;
    int kind;
    std::function<int(lumen::Node* tip)> opened;
    const char* tipName;
};

lumen::Node* buildItem(int id, int count) {
    RewardItem* icon = RewardItem::createCCBNodeAndAnmitionmanage("RewardItem", "RewardItem");
    icon->set_item_id(id);
    icon->set_item_cout(count);
    return icon;
}
lumen::Node* buildEquip(int id, int count) {
    RewardEquip* icon = RewardEquip::createCCBNodeAndAnmitionmanage("RewardItem", "RewardItem");
    icon->set_equip_id(id);
    icon->set_equip_cout(count);
    return icon;
}
lumen::Node* buildPiece(int id, int count) {
    RewardPiece* icon = RewardPiece::createCCBNodeAndAnmitionmanage("RewardItem", "RewardItem");
    icon->set_item_id(id);
    icon->set_item_cout(count);
    return icon;
}
lumen::Node* buildCard(int id, int count) {
    RewardCard* icon = RewardCard::createCCBNodeAndAnmitionmanage("RewardCard", "RewardCard");
    icon->set_card_id(id);
    icon->set_card_count(count);
    return icon;
}

const std::vector<Icon>& icons() {
    static const std::vector<Icon> all = {
        {"item", buildItem, kItem,
         [](lumen::Node* tip) {
             auto* shown = dynamic_cast<ItemTip*>(tip);
             return shown && shown->getItemObj() && !shown->getEquipObj() ? shown->getItemObj()->getitem_type_id() : 0;
         },
         "体力药水"},
        {"equipment", buildEquip, kEquip,
         [](lumen::Node* tip) {
             auto* shown = dynamic_cast<ItemTip*>(tip);
             return shown && shown->getEquipObj() && !shown->getItemObj() ? shown->getEquipObj()->getequip_id() : 0;
         },
         "青铜长剑"},
        {"piece", buildPiece, kChip,
         [](lumen::Node* tip) {
             auto* shown = dynamic_cast<PieceTip*>(tip);
             return shown && shown->getPieceObj() ? shown->getPieceObj()->getitem_chip_id() : 0;
         },
         "赤霄碎片"},
        {"card", buildCard, kCard,
         [](lumen::Node* tip) {
             auto* shown = dynamic_cast<CardViewInfoLayer*>(tip);
             return shown ? shown->get_card_type() : 0;
         },
         nullptr},
    };
    return all;
}

// The icon's own calls, whichever icon it is.
template <class F>
void asIcon(lumen::Node* node, F&& f) {
    if (auto* icon = dynamic_cast<RewardItem*>(node)) return f(icon);
    if (auto* icon = dynamic_cast<RewardEquip*>(node)) return f(icon);
    if (auto* icon = dynamic_cast<RewardPiece*>(node)) return f(icon);
    if (auto* icon = dynamic_cast<RewardCard*>(node)) return f(icon);
    ADD_FAILURE() << "not a reward icon";
}

}  // namespace

class RewardIconsTest : public PackagedAssetsTest {
protected:
    void SetUp() override {
        PackagedAssetsTest::SetUp();
        for (const char* frame : {"item_31.png", "equip_101.png", "chip_601.png", "ui_duiwu_3.png"}) addFrame(frame);
        writeWritable("ccbResources/card_10013.png", pngBytes(60, 80));
    }

    // The tips open anywhere under the scene.
    std::vector<lumen::Node*> openTips() {
        std::vector<lumen::Node*> tips;
        collectTips(scene(), tips);
        return tips;
    }
    static void collectTips(lumen::Node* node, std::vector<lumen::Node*>& tips) {
        for (lumen::Node* child : node->children()) {
            if (dynamic_cast<ItemTip*>(child) || dynamic_cast<PieceTip*>(child) ||
                dynamic_cast<CardViewInfoLayer*>(child)) {
                tips.push_back(child);
            }
            collectTips(child, tips);
        }
    }
};

// What each icon draws when it enters the stage, for a kind of its table,
// a kind of none, and no kind.
TEST_F(RewardIconsTest, EachIconDrawsItsKindAndCountOnEntering) {
    struct Case {
        const char* icon;
        int id;
        const char* image;
        const char* count;
    };
    const Case cases[] = {
        {"item", kItem, "item_31.png", "7"},
        {"item", kNoKind, "", "7"},  // the count still shows
        {"item", 0, "", ""},         // neither count nor icon
        {"equipment", kEquip, "equip_101.png", "7"},
        {"equipment", kNoKind, "", "7"},
        {"equipment", 0, "", ""},
        {"piece", kChip, "chip_601.png", "7"},
        {"piece", kNoKind, "", "7"},
        {"piece", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " " + std::to_string(c.id));
        for (const Icon& icon : icons()) {
            if (icon.name != std::string(c.icon)) continue;
            lumen::Node* node = icon.build(c.id, 7);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(imageOf(node, "icon_sprite"), "");  // nothing before it enters
            putOnStage(node);
            EXPECT_EQ(imageOf(node, "icon_sprite"), c.image);
            EXPECT_EQ(textOf(node, "m_pCount"), c.count);
        }
    }
}

TEST_F(RewardIconsTest, TheCardIconShowsThePictureInItsQualityFrame) {
    lumen::Node* card = putOnStage(buildCard(kCard, 2));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(imageOf(card, "card_sprite").find("card_10013.png"), std::string::npos) << imageOf(card, "card_sprite");
    EXPECT_EQ(imageOf(card, "quality_sprite"), "ui_duiwu_" + std::to_string(kCardQuality) + ".png");
    lumen::Node* frame = findMember(card, "quality_sprite");
    EXPECT_FLOAT_EQ(frame->scaleX(), 0.9f);
    EXPECT_FLOAT_EQ(frame->scaleY(), 0.77f);
    EXPECT_EQ(textOf(card, "m_pCount"), "2");

    // A type of no card leaves it as laid out, the count too.
    lumen::Node* unknown = putOnStage(buildCard(kNoKind, 2));
    EXPECT_EQ(imageOf(unknown, "card_sprite"), "");
    EXPECT_EQ(imageOf(unknown, "quality_sprite"), "");
    EXPECT_FLOAT_EQ(findMember(unknown, "quality_sprite")->scaleX(), 1.0f);
    EXPECT_EQ(textOf(unknown, "m_pCount"), "");
}

TEST_F(RewardIconsTest, TintingReachesTheIconAndTheCardsFrame) {
    const lumen::Color3B grey(90, 90, 90);
    auto* item = static_cast<RewardItem*>(buildItem(kItem, 1));
    item->setIconColor(grey);
    EXPECT_EQ(findMember(item, "icon_sprite")->color(), grey);
    EXPECT_EQ(findMember(item, "m_pBtn")->color(), lumen::Color3B(255, 255, 255));

    auto* card = static_cast<RewardCard*>(buildCard(kCard, 1));
    card->setIconColor(grey);
    EXPECT_EQ(findMember(card, "card_sprite")->color(), grey);
    EXPECT_EQ(findMember(card, "quality_sprite")->color(), grey);
}

TEST_F(RewardIconsTest, ShowCountHidesAndShowsTheCount) {
    for (const Icon& icon : icons()) {
        SCOPED_TRACE(icon.name);
        lumen::Node* node = icon.build(icon.kind, 3);
        asIcon(node, [](auto* i) { i->showCount(false); });
        EXPECT_FALSE(findMember(node, "m_pCount")->visible());
        asIcon(node, [](auto* i) { i->showCount(true); });
        EXPECT_TRUE(findMember(node, "m_pCount")->visible());
    }
}

// A tap opens the icon's tip, filled with the icon's kind (its name shown),
// on the node the owner named, at z 4; its back button closes it.
TEST_F(RewardIconsTest, ATapOpensTheTipOfTheKindOnTheNamedNode) {
    for (const Icon& icon : icons()) {
        SCOPED_TRACE(icon.name);
        lumen::Node* owner = putOnStage(lumen::Layer::create());
        lumen::Node* node = icon.build(icon.kind, 1);
        node->setPosition(160, 240);
        asIcon(node, [owner](auto* i) { i->showTip(owner); });
        putOnStage(node, owner);

        ASSERT_TRUE(press(node, "on_select_click"));
        ASSERT_EQ(openTips().size(), 1u);
        lumen::Node* tip = openTips().front();
        EXPECT_EQ(tip->parent(), owner);
        EXPECT_EQ(tip->z(), 4);
        EXPECT_EQ(icon.opened(tip), icon.kind);
        if (icon.tipName != nullptr) {
            EXPECT_EQ(textOf(tip, "m_pName"), icon.tipName);
        }

        EXPECT_TRUE(press(tip, "on_back_click"));
        EXPECT_TRUE(openTips().empty());
        owner->detach();
    }
}

// Without an enabled tip, or with no node (or one that is gone) to open it
// on, a tap shows nothing.
TEST_F(RewardIconsTest, ATapWithNowhereToOpenShowsNothing) {
    enum class Tip { NotEnabled, NoNode, NodeGone };
    for (const Icon& icon : icons()) {
        for (Tip tip : {Tip::NotEnabled, Tip::NoNode, Tip::NodeGone}) {
            SCOPED_TRACE(std::string(icon.name) + " case " + std::to_string(static_cast<int>(tip)));
            lumen::RefPtr<lumen::Node> node = icon.build(icon.kind, 1);
            node->setPosition(160, 240);
            if (tip == Tip::NoNode) asIcon(node.get(), [](auto* i) { i->showTip(nullptr); });
            if (tip == Tip::NodeGone) {
                asIcon(node.get(), [](auto* i) { i->showTip(lumen::Layer::create()); });
                stepFrames(1);  // the layer was never kept: freed at the frame's end
            }
            putOnStage(node.get());
            EXPECT_TRUE(press(node.get(), "on_select_click"));
            EXPECT_TRUE(openTips().empty());
            node->detach();
        }
    }
}

// Icons in a scrolling list: one that does not swallow lets a drag that
// begins on it scroll the list; one that swallows keeps the touch.
TEST_F(RewardIconsTest, ADragOnANonSwallowingIconScrollsTheList) {
    for (bool swallow : {false, true}) {
        SCOPED_TRACE(swallow ? "swallowing" : "not swallowing");
        lumen::ScrollView* list = lumen::ScrollView::create(lumen::Size(320, 200));
        list->setDirection(lumen::ScrollView::Direction::Vertical);
        list->setContentSize(lumen::Size(320, 600));
        list->setPosition(0, 100);
        list->setOffset(lumen::Point(0, -400));  // the top
        auto* icon = static_cast<RewardItem*>(buildItem(kItem, 1));
        icon->setSwallow(swallow);
        icon->setPosition(160, 500);  // in the view: 500 - 400 + 100 = y 200
        putOnStage(icon, list->container());
        putOnStage(list);

        lumen::Point start = icon->toWorld(lumen::Point(30, 30));
        drag(start, lumen::Point(start.x, start.y + 80));
        EXPECT_EQ(list->offset().y != -400, !swallow) << list->offset().y;
        list->detach();
    }
}

// The piece and equipment icons read the item icon's file as classes of
// their own: a member of the wrong kind names the icon's own file.
TEST_F(RewardIconsTest, AMemberOfTheWrongKindNamesTheIconsOwnFile) {
    writeWritable("ccbi/RewardItem.ccbi", R"({"root": {"kind": "Node", "size": [60, 60], "children": [
      {"kind": "Button", "name": "m_pBtn", "size": [60, 60], "pos": [30, 30], "handler": "on_select_click"},
      {"kind": "Sprite", "name": "icon_sprite", "pos": [30, 30]},
      {"kind": "Sprite", "name": "m_pCount", "pos": [50, 8]}]}})");
    struct Case {
        const char* icon;
        const char* file;
    };
    for (const Case& c :
         {Case{"item", "RewardItem.cpp"}, Case{"equipment", "RewardEquip.cpp"}, Case{"piece", "RewardPiece.cpp"}}) {
        SCOPED_TRACE(c.icon);
        log_.expectCheck(c.file, "assignMember");
        for (const Icon& icon : icons()) {
            if (icon.name != std::string(c.icon)) continue;
            lumen::Node* node = icon.build(icon.kind, 4);
            ASSERT_NE(node, nullptr);
            putOnStage(node);  // draws its icon without the count
            EXPECT_NE(imageOf(node, "icon_sprite"), "");
        }
    }
}
