// The inheritance page's gold cost and what it draws when only one side is
// chosen, over small card tables of its own: qualities the packaged tables
// do not have, and level rows that leave the preview nothing to show. Also
// the giving card's picker listing by profession.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/CardByInheritSelectLayer.h"
#include "GameScene/CenterLayer/CardInheritLayer.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/role_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "support/CardWidgetsTest.h"

namespace {

// Givers: type 2QQ of quality QQ at level 5 (professions: 201 and 207
// attack, 202 speed, 212 defence). Receivers: 301 of quality 3
// (max level 30; hp 100 + 10 per level), 401 of quality 4 with no row at
// its level.
constexpr const char* kCardTypes = R"([
    {"id": 201, "quality": 1, "profession": 1}, {"id": 202, "quality": 2, "profession": 2},
    {"id": 207, "quality": 7, "profession": 1}, {"id": 212, "quality": 12, "profession": 3},
    {"id": 301, "quality": 3, "max_level": 30, "hp_base": 100, "hp_upgrade_factor": 10},
    {"id": 401, "quality": 4, "max_level": 40}])";
// The cost_exp_all column is the total experience held by a card of that quality at that level.
// Quality 2 has an odd total to show how halving rounds, and quality 4 has a row for level 2
// alone, so a card 401 at level 9 finds none.
constexpr const char* kCardLevels = R"([
    {"id": 1, "quality": 1, "level": 5, "cost_exp_all": 1000},
    {"id": 2, "quality": 2, "level": 5, "cost_exp_all": 1001},
    {"id": 3, "quality": 7, "level": 5, "cost_exp_all": 1000},
    {"id": 4, "quality": 12, "level": 5, "cost_exp_all": 1000},
    {"id": 5, "quality": 3, "level": 1, "cost_exp_all": 0},
    {"id": 6, "quality": 3, "level": 2, "cost_exp_all": 400},
    {"id": 7, "quality": 3, "level": 3, "cost_exp_all": 900},
    {"id": 8, "quality": 4, "level": 2, "cost_exp_all": 100}])";

// Builds a card from the three keys these tests need: "0" is the id, "2" the type and "4" the
// level. For example, card(1, 207, 5) parses {"0": 1, "2": 207, "4": 5}.
card_pObject* card(int id, int type, int level) {
    return card_pObject::createFromJson("{\"0\": " + std::to_string(id) + ", \"2\": " + std::to_string(type) +
                                        ", \"4\": " + std::to_string(level) + "}");
}

}  // namespace

// SetUp puts the layouts and the small tables in place, openWith fills CoreData with cards and
// gold and builds the page, and a test then sets the giver's or receiver's id. The ids alone draw
// nothing these tests rely on: upload_value has to follow before the labels are read.
class CardInheritCostTest : public CardWidgetsTest {
protected:
    void SetUp() override {
        CardWidgetsTest::SetUp();
        for (const char* layout : {"CardInheritLayer", "CardByInheritSelectLayer"}) {
            // The packaged layouts are copied in unchanged while the tables are replaced, so the
            // member names the tests look up are those of the real page.
            std::ifstream in(std::filesystem::path(GAME_RESOURCES_DIR) / "ccbi" / (std::string(layout) + ".ccbi"));
            std::ostringstream bytes;
            bytes << in.rdbuf();
            writeLayout(layout, bytes.str());
        }
        writeTable("card_type.json", kCardTypes);
        writeTable("card_level.json", kCardLevels);
    }
    // The player's cards and gold; then the page, drawn off the stage (on
    // the stage it would register for the server's replies).
    CardInheritLayer* openWith(std::initializer_list<card_pObject*> cards, int gold) {
        lumen::Array* list = lumen::Array::create();
        for (card_pObject* c : cards) list->append(c);
        CoreData::shareCoreData()->set_my_card_list(list);
        // Key "9" of the role is its gold, which the page compares with the cost.
        CoreData::shareCoreData()->set_my_role_info(
            role_pObject::createFromJson("{\"9\": " + std::to_string(gold) + "}"));
        page_ = buildScreen<CardInheritLayer>("CardInheritLayer");
        EXPECT_NE(page_, nullptr);
        // page_ owns the page, and the caller gets a plain pointer. The next openWith replaces
        // page_, so a pointer from an earlier call must not be used after it.
        return page_.get();
    }
    // Null for a missing member or one that is not a label. The callers use the result unchecked,
    // so the name has to exist in the layout.
    static lumen::Label* label(lumen::Node* page, const char* member) {
        return dynamic_cast<lumen::Label*>(findMember(page, member));
    }
    lumen::RefPtr<CardInheritLayer> page_;
};

TEST_F(CardInheritCostTest, TheCostIsTheQualityFactorTimesHalfTheGiversExperience) {
    // The halving comes before the factor. Giver 202 holds 1001, which halves to 500 and doubles
    // to 1000, where multiplying first would end at 1001. Giver 207 has 1000, halved to 500 and
    // taken four times for 2000. Qualities 1 and 12 both come out at a factor of 1, so 500.
    struct Case {
        int giverType;
        const char* cost;
    };
    // The halving drops the remainder: 1001 gives 500.
    for (const Case& c : {Case{202, "1000"}, Case{207, "2000"}, Case{201, "500"}, Case{212, "500"}}) {
        SCOPED_TRACE(c.giverType);
        CardInheritLayer* page = openWith({card(1, c.giverType, 5)}, 0);
        ASSERT_NE(page, nullptr);
        page->set_by_inherit_card_id(1);
        page->upload_value();
        EXPECT_EQ(textOf(page, "cost_gold_ttf"), c.cost);
    }
}

TEST_F(CardInheritCostTest, TheCostIsRedOnlyWhenTheGoldIsShort) {
    // The two cases sit on the boundary: 999 is one short, and exactly 1000 is enough.
    struct Case {
        int gold;
        lumen::Color3B colour;
    };
    // Giver 202 costs 1000.
    for (const Case& c : {Case{999, cost_colors::kShort}, Case{1000, cost_colors::kMet}}) {
        SCOPED_TRACE(c.gold);
        // A receiver is needed as well, because the colour is left alone while there is none, as
        // the next test shows.
        CardInheritLayer* page = openWith({card(1, 202, 5), card(2, 301, 1)}, c.gold);
        ASSERT_NE(page, nullptr);
        page->set_by_inherit_card_id(1);
        page->set_inherit_card_id(2);
        page->upload_value();
        EXPECT_EQ(label(page, "cost_gold_ttf")->color(), c.colour);
    }
}

TEST_F(CardInheritCostTest, AGiverChosenAloneLeavesTheReceivingSideAsItWas) {
    CardInheritLayer* page = openWith({card(1, 207, 5)}, 0);
    ASSERT_NE(page, nullptr);
    // A colour that is neither of the two cost colours, so a label that was not recoloured can be
    // told from one that was.
    const lumen::Color3B marker(1, 2, 3);
    label(page, "cost_gold_ttf")->setColor(marker);
    page->set_by_inherit_card_id(1);
    page->upload_value();
    EXPECT_TRUE(page->giverPortrait()->visible());
    // The portrait's get_card_id answers with the card's type, 207, and not with the record id 1
    // that was set on the page.
    EXPECT_EQ(page->giverPortrait()->get_card_id(), 207);
    EXPECT_EQ(textOf(page, "cost_gold_ttf"), "2000");
    EXPECT_EQ(label(page, "cost_gold_ttf")->color(), marker);  // short of gold, but no receiver
    EXPECT_FALSE(page->receiverPortrait()->visible());
    EXPECT_EQ(textOf(page, "curr_lvl_ttf"), "");
    EXPECT_EQ(textOf(page, "next_lvl_ttf"), "");
}

TEST_F(CardInheritCostTest, AReceiverAloneIsPreviewedWithItsOwnExperience) {
    // Level 2 of quality 3 holds 400: the preview stays at level 2, cost "0".
    CardInheritLayer* page = openWith({card(2, 301, 2)}, 0);
    ASSERT_NE(page, nullptr);
    page->set_inherit_card_id(2);
    page->upload_value();
    EXPECT_EQ(textOf(page, "cost_gold_ttf"), "0");
    EXPECT_FALSE(page->giverPortrait()->visible());
    EXPECT_EQ(textOf(page, "curr_lvl_ttf"), "2");
    // Health is 100 + 10 * 2 = 120. With no giver there is no experience to add, so the next level
    // and its health equal the current ones.
    EXPECT_EQ(textOf(page, "curr_hp_ttf"), "120");
    EXPECT_EQ(textOf(page, "next_lvl_ttf"), "2");
    EXPECT_EQ(textOf(page, "next_hp_ttf"), "120");
    // A cost of 0 is covered by 0 gold, so it counts as met.
    EXPECT_EQ(label(page, "cost_gold_ttf")->color(), cost_colors::kMet);
}

TEST_F(CardInheritCostTest, ExperienceBelowEveryRowLeavesTheNextLabels) {
    // Receiver 401 has no row at level 9; quality 4's only row needs 100.
    CardInheritLayer* page = openWith({card(2, 301, 3), card(3, 401, 9)}, 0);
    ASSERT_NE(page, nullptr);
    // Receiver 301 is drawn first to put known values in the next labels: level 3 and 100 + 10 * 3
    // = 130 health.
    page->set_inherit_card_id(2);
    page->upload_value();
    ASSERT_EQ(textOf(page, "next_lvl_ttf"), "3");
    page->set_inherit_card_id(3);
    page->upload_value();
    EXPECT_EQ(textOf(page, "curr_lvl_ttf"), "9");
    // Without a row card 401 has no experience to count, which is below the 100 of its quality's
    // lowest row. No next level is found, so these labels still show card 301, while the current
    // level comes from the card itself.
    EXPECT_EQ(textOf(page, "next_lvl_ttf"), "3");
    EXPECT_EQ(textOf(page, "next_hp_ttf"), "130");
}

TEST_F(CardInheritCostTest, ACardThatLeftTheListDrawsAsNone) {
    CardInheritLayer* page = openWith({card(1, 207, 5)}, 0);
    ASSERT_NE(page, nullptr);
    page->set_by_inherit_card_id(1);
    page->upload_value();
    ASSERT_EQ(textOf(page, "cost_gold_ttf"), "2000");
    // Puts an empty list in place of the old one while the page still holds id 1. The lookup by id
    // then fails, so the giver's side is drawn as if none were chosen, but the chosen id is not
    // cleared.
    CoreData::shareCoreData()->set_my_card_list(lumen::Array::create());
    page->upload_value();
    EXPECT_EQ(textOf(page, "cost_gold_ttf"), "0");
    EXPECT_FALSE(page->giverPortrait()->visible());
    EXPECT_EQ(page->get_by_inherit_card_id(), 1);
}

// The pickers' lists by profession.
TEST_F(CardInheritCostTest, APickersListByProfessionIsANewArrayInTheListsOrder) {
    // The professions in list order are attack, speed, attack and defence, so the attack filter
    // should give ids 1 and 3 in that order.
    lumen::Array* list = lumen::Array::create();
    for (const auto& [id, type] : {std::pair{1, 207}, {2, 202}, {3, 201}, {4, 212}}) list->append(card(id, type, 2));
    CoreData::shareCoreData()->set_my_card_list(list);
    lumen::RefPtr<CardByInheritSelectLayer> picker = CardByInheritSelectLayer::createPicker();
    ASSERT_NE(picker, nullptr);
    // Reads the ids from whatever list the picker holds at that moment, so it can be called again
    // after each change of filter.
    const auto ids = [&] {
        std::vector<int> out;
        for (lumen::Ref* item : *picker->get_table_list()) out.push_back(static_cast<card_pObject*>(item)->get_id());
        return out;
    };
    // The returned value is not needed: a call with a filter also replaces the list that the call
    // without arguments hands out.
    picker->get_table_list(SCREENING_ATTACK);
    EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
    EXPECT_NE(picker->get_table_list(), list);
    picker->get_table_list(static_cast<ScreeningType>(4));  // not a filter: the rows stay
    EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
    picker->get_table_list(SCREENING_DEFENCE);
    EXPECT_EQ(ids(), std::vector<int>{4});
    picker->upload_value();
    EXPECT_EQ(picker->get_table_list(), list);  // all cards: the list itself
    // Filtering filled arrays of its own, so the player's list still has its four cards.
    EXPECT_EQ(list->count(), 4u);
}
