// The item, equipment and chip tips read from their one layout: what each
// fill writes, the line of the chapters where a kind drops, a missing row,
// and the back button.
#include <functional>
#include <string>
#include <vector>

#include "GameData/equipObject.h"
#include "GameData/item_chipObject.h"
#include "GameData/item_typeObject.h"
#include "GameScene/CenterLayer/ItemTip.h"
#include "GameScene/CenterLayer/PieceTip.h"
#include "engine/scene/Sprite.h"
#include "support/PackagedAssetsTest.h"

namespace {

// Chapters of each type (1 story, 2 challenge, 3 event, 4 some other kind)
// and the drop groups that name them; chapter 99 is in no chapter table.
// Group 1 and group 8 interleave, so a group keeps the file's order and
// only its own rows.
const char* const kChapters = R"([
{"id": 1, "type": 1, "name": 901}, {"id": 2, "type": 2, "name": 902},
{"id": 3, "type": 3, "name": 903}, {"id": 4, "type": 4, "name": 904}])";
const char* const kDrops = R"([
{"id": 1, "type": 1, "chapter": 1}, {"id": 2, "type": 8, "chapter": 3},
{"id": 3, "type": 1, "chapter": 2}, {"id": 4, "type": 8, "chapter": 1},
{"id": 5, "type": 1, "chapter": 3},
{"id": 6, "type": 2, "chapter": 1}, {"id": 7, "type": 2, "chapter": 99}, {"id": 8, "type": 2, "chapter": 3},
{"id": 9, "type": 3, "chapter": 99}, {"id": 10, "type": 3, "chapter": 2},
{"id": 11, "type": 4, "chapter": 3}, {"id": 12, "type": 4, "chapter": 99},
{"id": 13, "type": 5, "chapter": 4},
{"id": 14, "type": 6, "chapter": 99}])";
const char* const kStrings = R"([
{"id": 901, "desc": "青丘山"}, {"id": 902, "desc": "试炼塔"}, {"id": 903, "desc": "灵石宝库"}, {"id": 904, "desc": "秘境"},
{"id": 801, "desc": "体力药水"}, {"id": 802, "desc": "恢复体力"},
{"id": 803, "desc": "青铜长剑"}, {"id": 804, "desc": "青铜品质的长剑"},
{"id": 805, "desc": "赤霄碎片"}, {"id": 806, "desc": "集齐可合成"}])";

// What the layout shows before a fill.
const char* const kLaidOutTitle = "说明";
const char* const kLaidOutChapters = "无";

item_typeObject* itemRow(int dropGroup, const std::string& image = "tip_item") {
    auto* row = lumen::make<item_typeObject>();
    row->setitem_type_id(31);
    row->setitem_type_name(801);
    row->setitem_type_desc(802);
    row->setitem_type_image_file(image);
    row->setitem_type_drop_chapter(dropGroup);
    return row;
}

equipObject* equipRow() {
    auto* row = lumen::make<equipObject>();
    row->setequip_id(101);
    row->setequip_name(803);
    row->setequip_desc(804);
    row->setequip_equip_image("tip_equip");
    return row;
}

item_chipObject* chipRow(int dropGroup) {
    auto* row = lumen::make<item_chipObject>();
    row->setitem_chip_id(601);
    row->setitem_chip_name(805);
    row->setitem_chip_desc(806);
    row->setitem_chip_image_file("tip_chip");
    row->setitem_chip_drop_chapter(dropGroup);
    return row;
}

}  // namespace

class ItemTipTest : public PackagedAssetsTest {
protected:
    void SetUp() override {
        PackagedAssetsTest::SetUp();
        writeWritable("Json/battle_copy.json", kChapters);
        writeWritable("Json/drop_chapter.json", kDrops);
        writeWritable("Json/string.json", kStrings);
        for (const char* frame : {"tip_item.png", "tip_equip.png", "tip_chip.png"}) addFrame(frame);
    }

    static ItemTip* itemTip() { return ItemTip::createCCBNodeAndAnmitionmanage("ItemTip", "ItemTip"); }
    static PieceTip* pieceTip() { return PieceTip::createCCBNodeAndAnmitionmanage("ItemTip", "ItemTip"); }

    // The icons a fill put beside the placeholder: sprites of the
    // placeholder's parent at its place. The placeholder itself stays empty.
    static std::vector<std::string> iconsOf(lumen::Node* tip) {
        lumen::Node* place = findMember(tip, "m_pSpriteNode");
        EXPECT_TRUE(place->children().empty());
        std::vector<std::string> icons;
        for (lumen::Node* child : place->parent()->children()) {
            auto* sprite = dynamic_cast<lumen::Sprite*>(child);
            if (sprite != nullptr && sprite->position() == place->position()) icons.push_back(sprite->imageName());
        }
        return icons;
    }
};

// Both tips write the same chapter line for a drop group: every chapter
// of the group in file order, each with its type's label, joined by a bare
// comma; a chapter the chapter table lacks leaves no comma behind.
TEST_F(ItemTipTest, TheChapterLineNamesEveryDroppingChapterInFileOrder) {
    struct Case {
        const char* what;
        int group;
        const char* line;
    };
    const Case cases[] = {
        {"story, challenge, event", 1, "(剧情)青丘山,(挑战)试炼塔,(活动)灵石宝库"},
        {"file order, not type order", 8, "(活动)灵石宝库,(剧情)青丘山"},
        {"a missing chapter between two", 2, "(剧情)青丘山,(活动)灵石宝库"},
        {"a missing chapter first", 3, "(挑战)试炼塔"},
        {"a missing chapter last", 4, "(活动)灵石宝库"},
        {"a chapter of another type: its bare name", 5, "秘境"},
        {"only missing chapters", 6, ""},
        {"a group with no rows", 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTip* item = itemTip();
        ASSERT_NE(item, nullptr);
        item->initWithData(itemRow(c.group));
        EXPECT_EQ(textOf(item, "drop_chapter_ttf"), c.line);

        PieceTip* piece = pieceTip();
        ASSERT_NE(piece, nullptr);
        piece->initWithData(chipRow(c.group));
        EXPECT_EQ(textOf(piece, "drop_chapter_ttf"), c.line);
    }
}

TEST_F(ItemTipTest, AnItemTipShowsTheKindsNameIconAndDescription) {
    ItemTip* tip = itemTip();
    item_typeObject* row = itemRow(5);
    tip->initWithData(row);
    putOnStage(tip);
    EXPECT_EQ(tip->getItemObj(), row);
    EXPECT_EQ(tip->getEquipObj(), nullptr);
    EXPECT_EQ(textOf(tip, "m_pName"), "体力药水");
    EXPECT_EQ(textOf(tip, "context_ttf"), "恢复体力");
    EXPECT_EQ(iconsOf(tip), std::vector<std::string>{"tip_item.png"});
    EXPECT_EQ(textOf(tip, "drop_chapter_ttf"), "秘境");
    EXPECT_EQ(textOf(tip, "m_pTitle"), kLaidOutTitle);  // the chip tip's title only
}

// An equipment kind drops nowhere that the tip tells: its chapter line
// stays as laid out.
TEST_F(ItemTipTest, AnEquipmentTipLeavesTheChapterLineAsLaidOut) {
    ItemTip* tip = itemTip();
    equipObject* row = equipRow();
    tip->initWithEquipData(row);
    putOnStage(tip);
    EXPECT_EQ(tip->getEquipObj(), row);
    EXPECT_EQ(tip->getItemObj(), nullptr);
    EXPECT_EQ(textOf(tip, "m_pName"), "青铜长剑");
    EXPECT_EQ(textOf(tip, "context_ttf"), "青铜品质的长剑");
    EXPECT_EQ(iconsOf(tip), std::vector<std::string>{"tip_equip.png"});
    EXPECT_EQ(textOf(tip, "drop_chapter_ttf"), kLaidOutChapters);
    EXPECT_EQ(textOf(tip, "m_pTitle"), kLaidOutTitle);
}

// The chip tip takes its title when it enters the stage.
TEST_F(ItemTipTest, APieceTipShowsTheChipUnderItsTitle) {
    PieceTip* tip = pieceTip();
    item_chipObject* row = chipRow(1);
    tip->initWithData(row);
    EXPECT_EQ(textOf(tip, "m_pTitle"), kLaidOutTitle);
    putOnStage(tip);
    EXPECT_EQ(textOf(tip, "m_pTitle"), "精灵碎片");
    EXPECT_EQ(tip->getPieceObj(), row);
    EXPECT_EQ(textOf(tip, "m_pName"), "赤霄碎片");
    EXPECT_EQ(textOf(tip, "context_ttf"), "集齐可合成");
    EXPECT_EQ(iconsOf(tip), std::vector<std::string>{"tip_chip.png"});
    EXPECT_EQ(textOf(tip, "drop_chapter_ttf"), "(剧情)青丘山,(挑战)试炼塔,(活动)灵石宝库");
}

TEST_F(ItemTipTest, AKindWhoseIconFrameIsMissingShowsNoIcon) {
    ItemTip* tip = itemTip();
    tip->initWithData(itemRow(5, "no_such_icon"));
    EXPECT_TRUE(iconsOf(tip).empty());
    EXPECT_EQ(textOf(tip, "m_pName"), "体力药水");  // the rest still fills
}

// A kind with no row (the opener found none) leaves every part as laid out.
TEST_F(ItemTipTest, ANullRowLeavesTheTipUnfilled) {
    struct Case {
        const char* what;
        std::function<lumen::Node*()> open;
        const char* title;
    };
    const Case cases[] = {
        {"item",
         [] {
             ItemTip* tip = itemTip();
             tip->initWithData(nullptr);
             return tip;
         },
         kLaidOutTitle},
        {"equipment",
         [] {
             ItemTip* tip = itemTip();
             tip->initWithEquipData(nullptr);
             return tip;
         },
         kLaidOutTitle},
        {"chip",
         [] {
             PieceTip* tip = pieceTip();
             tip->initWithData(nullptr);
             return tip;
         },
         "精灵碎片"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lumen::Node* tip = putOnStage(c.open());
        EXPECT_EQ(textOf(tip, "m_pName"), "");
        EXPECT_EQ(textOf(tip, "context_ttf"), "");
        EXPECT_EQ(textOf(tip, "drop_chapter_ttf"), kLaidOutChapters);
        EXPECT_EQ(textOf(tip, "m_pTitle"), c.title);
        EXPECT_TRUE(iconsOf(tip).empty());
        if (auto* item = dynamic_cast<ItemTip*>(tip)) {
            EXPECT_EQ(item->getItemObj(), nullptr);
            EXPECT_EQ(item->getEquipObj(), nullptr);
        }
        if (auto* piece = dynamic_cast<PieceTip*>(tip)) {
            EXPECT_EQ(piece->getPieceObj(), nullptr);
        }
        tip->detach();
    }
}

// The back button takes the tip off the node it was opened on.
TEST_F(ItemTipTest, TheBackButtonClosesTheTip) {
    lumen::Node* owner = putOnStage(lumen::Layer::create());
    ItemTip* item = itemTip();
    item->initWithData(itemRow(1));
    PieceTip* piece = pieceTip();
    piece->initWithData(chipRow(1));
    for (lumen::Node* tip : std::vector<lumen::Node*>{item, piece}) {
        lumen::RefPtr<lumen::Node> held = tip;
        putOnStage(tip, owner, 4);
        EXPECT_TRUE(press(tip, "on_back_click"));
        EXPECT_EQ(tip->parent(), nullptr);
        EXPECT_TRUE(owner->children().empty());
    }
}
