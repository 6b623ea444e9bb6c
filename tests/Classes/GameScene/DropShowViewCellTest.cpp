#include <string>

#include "GameScene/DropShowViewCell.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "support/RewardCellTest.h"

class DropShowViewCellTest : public RewardCellTest {
protected:
    DropShowViewCell* cell() {
        return DropShowViewCell::createCCBNodeAndAnmitionmanage("DropShowViewCell", "DropShowViewCell");
    }
    // The cell filled and drawn on the stage, as the popup shows it.
    DropShowViewCell* shown(drop_objectObject* drop, task_awardObject* award) {
        DropShowViewCell* c = cell();
        if (c == nullptr) return nullptr;
        c->set_drop_object(drop);
        c->set_task_award(award);
        c->upload();
        putOnStage(c);
        return c;
    }
};

// Cards, items, chips and equipment show their own icon and the name of
// their row; the rest show the currency icon of the drop numbering. A row
// that is missing still gives the icon of its id, with an empty name.
TEST_F(DropShowViewCellTest, TheDropTypePicksTheIconAndTheName) {
    struct Case {
        int dropType, object, count;
        CellView expected;
        std::string image;  // of a currency icon; "" for the others
    };
    const Case cases[] = {
        {20, 10013, 1, {"card", 10013, 1, "1", "赤霄"}, ""},
        {30, 31, 2, {"item", 31, 2, "2", "体力药水"}, ""},
        {40, 603, 3, {"piece", 603, 3, "3", "玄武碎片"}, ""},
        {50, 401, 1, {"equip", 401, 1, "1", "青铜护腕"}, ""},
        {20, 999999, 1, {"card", 999999, 1, "1", ""}, ""},
        {30, 9999, 2, {"item", 9999, 2, "2", ""}, ""},
        {40, 9999, 3, {"piece", 9999, 3, "3", ""}, ""},
        {50, 9999, 4, {"equip", 9999, 4, "4", ""}, ""},
        {1, 0, 200, {"drop kind", 1, 200, "200", "金币"}, "ty_coin.png"},
        {2, 0, 20, {"drop kind", 2, 20, "20", "钻石"}, "ty_stone.png"},
        {3, 0, 10, {"drop kind", 3, 10, "10", "灵石"}, "ui_zhandou_jlsicon.png"},
        {4, 0, 80, {"drop kind", 4, 80, "80", "角色经验"}, "ty_renwujingyan.png"},
        {5, 0, 100, {"drop kind", 5, 100, "100", "卡牌经验"}, "ty_kapianjingyan.png"},
        // No kind image: the icon as laid out, with its count.
        {6, 0, 7, {"drop kind", 6, 7, "7", ""}, "ty_kong.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drop type " + std::to_string(c.dropType) + " object " + std::to_string(c.object));
        DropShowViewCell* cell = shown(dropRow(c.dropType, c.object, c.count), nullptr);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(viewOf(cell), c.expected);
        if (!c.image.empty()) {
            EXPECT_EQ(imageOf(cell->currentIcon(), "icon_sprite"), c.image);
            EXPECT_EQ(textOf(cell->currentIcon(), "m_pCount"), c.expected.number);
        } else {
            // In the grid a drag that starts on an icon still scrolls it.
            auto* button = dynamic_cast<lumen::Button*>(findMember(cell->currentIcon(), "m_pBtn"));
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->zoomOnTouchDown());
        }
    }
}

TEST_F(DropShowViewCellTest, TheAwardTypePicksTheIconAndTheName) {
    struct Case {
        int awardType, object, count;
        CellView expected;
    };
    const Case cases[] = {
        {1, 37, 1, {"item", 37, 1, "1", "灵魄书"}},     {2, 10013, 2, {"card", 10013, 2, "2", "赤霄"}},
        {1, 9999, 3, {"item", 9999, 3, "3", ""}},       {2, 999999, 1, {"card", 999999, 1, "1", ""}},
        {3, 0, 15, {"task kind", 3, 15, "15", "声望"}}, {4, 0, 5, {"task kind", 4, 5, "5", "友情点"}},
        {5, 0, 50, {"task kind", 5, 50, "50", "钻石"}}, {6, 0, 1000, {"task kind", 6, 1000, "1000", "金币"}},
        {7, 0, 30, {"task kind", 7, 30, "30", "灵石"}}, {8, 0, 9, {"task kind", 8, 9, "9", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("award type " + std::to_string(c.awardType));
        DropShowViewCell* cell = shown(nullptr, awardRow(c.awardType, c.object, c.count));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(viewOf(cell), c.expected);
    }
}

// A rank award entry names one amount; an amount of 0 (or none) leaves the
// cell as laid out.
TEST_F(DropShowViewCellTest, ARankAwardShowsItsGoldOrItsPrestige) {
    struct Case {
        const char* key;
        int amount;
        CellView expected;
    };
    const Case cases[] = {
        {DropShowViewCell::kRankGold, 50000, {"task kind", 6, 50000, "50000", "金币"}},
        {DropShowViewCell::kRankPrestige, 1500, {"task kind", 3, 1500, "1500", "声望"}},
        {DropShowViewCell::kRankGold, 0, {"none", -1, -1, "", ""}},
        {"silver", 10, {"none", -1, -1, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.amount));
        DropShowViewCell* cell = this->cell();
        ASSERT_NE(cell, nullptr);
        lumen::Dictionary* entry = lumen::Dictionary::create();
        entry->set(c.key, lumen::Integer::create(c.amount));
        cell->set_rank_award(entry);
        cell->upload();
        EXPECT_EQ(viewOf(cell), c.expected);
        EXPECT_TRUE(findMember(cell, "m_pName")->visible());
    }
}

TEST_F(DropShowViewCellTest, ACellGivenNothingHidesItsNameAndAmount) {
    DropShowViewCell* cell = shown(nullptr, nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(findMember(cell, "m_pName")->visible());
    EXPECT_FALSE(findMember(cell, "number_ttf")->visible());
    EXPECT_EQ(findMember(cell, "icon_node")->childCount(), 0u);
}

// The world boss's list fills its cells again as its rows change: the new
// icon takes the place of the old one.
TEST_F(DropShowViewCellTest, FillingAgainReplacesTheIcon) {
    DropShowViewCell* cell = shown(dropRow(30, 31, 2), nullptr);
    ASSERT_NE(cell, nullptr);
    cell->set_drop_object(dropRow(1, 0, 300));
    cell->upload();
    EXPECT_EQ(viewOf(cell), (CellView{"drop kind", 1, 300, "300", "金币"}));
}
