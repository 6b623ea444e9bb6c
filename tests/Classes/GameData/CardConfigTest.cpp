/*
 * Checks the card tables: level costs, skills, unions, card kinds, and the drop lookups of the
 * item config. The fixture writes small tables before it fetches the shared config, with running
 * totals that can be added up by hand. The level tests ask how far a purse reaches from a given
 * level, and they cover two different answers: the last row paid for, and the level reached after
 * paying. The remaining tests pin down which row wins among duplicates and when a table is loaded.
 */
#include <string>

#include "GameData/CardConfig.h"
#include "GameData/ItemConfig.h"
#include "support/EngineTest.h"

class CardConfigTest : public EngineTest {
protected:
    // A row's cost is what it takes to leave that level, and the _all columns are running sums
    // within a quality: 100, 300, 600, 1000 for experience.
    void SetUp() override {
        EngineTest::SetUp();
        // Quality 1, levels 1 to 4 at positions 0 to 3; quality 2 after.
        writeTable("card_level.json", R"([
            {"id": 1, "quality": 1, "level": 1, "cost_exp": 100, "cost_exp_all": 100, "cost_gold": 10, "cost_gold_all": 10},
            {"id": 2, "quality": 1, "level": 2, "cost_exp": 200, "cost_exp_all": 300, "cost_gold": 20, "cost_gold_all": 30},
            {"id": 3, "quality": 1, "level": 3, "cost_exp": 300, "cost_exp_all": 600, "cost_gold": 30, "cost_gold_all": 60},
            {"id": 4, "quality": 1, "level": 4, "cost_exp": 400, "cost_exp_all": 1000, "cost_gold": 40, "cost_gold_all": 100},
            {"id": 5, "quality": 2, "level": 1, "cost_exp": 50, "cost_exp_all": 50}])");
        // Level 2 is stored before level 1, so a lookup that took the first row with id 8 would
        // give the wrong one.
        writeTable("card_skill_type.json",
                   R"([{"id": 8, "level": 2, "add_att": 2}, {"id": 8, "level": 1, "add_att": 1}])");
        // The key is "id " with a trailing space, and the rows are found by it. Trimming it here
        // would change what the table says.
        writeTable("card_union_by_class_id.json", R"([{"id ": 3, "union_id_1": 1}, {"id ": 3, "union_id_1": 2}])");
        writeTable("card_type.json", R"([{"id": 101, "quality": 2}, {"id": 102, "quality": 3}])");
        // The two rows mirror each other, id 1 with drop_id 7 and id 7 with drop_id 1, so
        // comparing the wrong column returns the other row.
        writeTable("drop_object.json", R"([{"id": 1, "drop_id": 7}, {"id": 7, "drop_id": 1}])");
        config_ = CardConfig::shareConfig();
    }
    // Turns a missing row into 0, which no row uses as its level, so the tables below can expect
    // "nothing found" as a number.
    int level(card_levelObject* row) { return row != nullptr ? row->getcard_level_level() : 0; }
    CardConfig* config_ = nullptr;
};

TEST_F(CardConfigTest, LevelWalksFromTheCurrentLevel) {
    // countLine is the line the walk logs with the number of levels it could pay for. The row
    // returned is the last one paid, so its level is not the level the card would reach.
    struct Case {
        const char* name;
        bool gold;
        int quality, cur, limit, expectedLevel;
        const char* countLine;
    };
    // From level 2 with 500 experience the walk pays 200 and then 300, the sum 500 still fits, and
    // the row of level 3 comes back with a count of 2. With 150 the first row is already too dear,
    // so there is no row and the count is 0. The gold case works alike: 20 + 30 = 50.
    const Case cases[] = {
        {"500 exp from level 2: sums 200, 500", false, 1, 2, 500, 3, "还可以升 2 级"},
        {"150 exp from level 2", false, 1, 2, 150, 0, "还可以升 0 级"},
        {"the walk goes on past the limit", false, 1, 1, 100, 1, "还可以升 1 级"},
        {"from level 0 nothing is walked", false, 1, 0, 10000, 0, "还可以升 0 级"},
        {"gold from level 2", true, 1, 2, 50, 3, "还可以升 2 级"},
        {"gold from level 0: nothing starts", true, 1, 0, 10000, 0, "还可以升 0 级"},
        {"another quality", false, 2, 1, 60, 1, "还可以升 1 级"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a count line left by an earlier case cannot satisfy the check.
        log_.clear();
        card_levelObject* row = c.gold ? config_->query_card_level_fromCurLevel_for_gold(c.quality, c.cur, c.limit)
                                       : config_->query_card_level_fromCurLevel_for_exp(c.quality, c.cur, c.limit);
        EXPECT_EQ(level(row), c.expectedLevel);
        EXPECT_TRUE(log_.contains(c.countLine));
    }
}

TEST_F(CardConfigTest, TheOneKeyReachIsTheHighestLevelBothPursesPayForUpToTheMax) {
    // Here the answer is the level reached, or 0 for no climb. Paying rows 2 and 3 costs 500
    // experience and 50 gold and reaches 4; one short in either purse stops at 3. With ample funds
    // row 4 is paid as well and the answer is 5, a level that has no row itself.
    struct Case {
        const char* name;
        int quality, cur, max, exp, gold;
        int reached;
    } cases[] = {
        {"two rows paid exactly", 1, 2, 10, 500, 50, 4},
        {"the experience one short of the second row", 1, 2, 10, 499, 50, 3},
        {"the gold one short of the second row", 1, 2, 10, 500, 49, 3},
        {"not one level", 1, 2, 10, 199, 50, 0},
        {"the max level caps the climb", 1, 2, 3, 99999, 99999, 3},
        {"the table's last row ends the climb", 1, 2, 10, 99999, 99999, 5},
        {"a quality with one row", 2, 1, 10, 99999, 99999, 2},
        {"at the max level", 1, 4, 4, 99999, 99999, 0},
        {"a level without a row", 1, 0, 10, 99999, 99999, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(config_->query_card_level_one_key_reach(c.quality, c.cur, c.max, c.exp, c.gold), c.reached);
    }
}

TEST_F(CardConfigTest, LevelLookups) {
    EXPECT_EQ(level(config_->query_card_level(1, 3)), 3);
    EXPECT_EQ(level(config_->query_card_level_for_exp(1, 99)), 0);  // below every total
    // This lookup compares the running totals: 650 lies between 600 and 1000, so it gives level 3.
    EXPECT_EQ(level(config_->query_card_level_for_exp(1, 650)), 3);
    EXPECT_EQ(level(config_->query_card_level_for_exp(1, 99999)), 4);  // the last of the quality
    // Gives the running gold total of the level, 100 for level 4, and 0 when the level has no row.
    EXPECT_EQ(config_->query_card_level_for_gold(1, 4), 100);
    EXPECT_EQ(config_->query_card_level_for_gold(1, 9), 0);
}

TEST_F(CardConfigTest, SkillsUnionsAndKinds) {
    EXPECT_EQ(config_->query_card_skill_type(8)->getcard_skill_type_add_att(), 1);  // level 1 only
    EXPECT_EQ(config_->query_card_skill_type(8, 2)->getcard_skill_type_add_att(), 2);
    EXPECT_EQ(config_->query_card_union_by_class_id(3)->getcard_union_by_class_id_union_id_1(), 2);  // the later
    EXPECT_EQ(config_->query_card_type_config_card_id(102)->getcard_type_quality(), 3);
    EXPECT_EQ(config_->query_card_type_config_card_id(103), nullptr);
    // The handbook list and the by-id table are separate rows of equal values.
    config_->load_card_type_list();
    // The list is filled by the load call just before, so that call has to come first.
    auto* listed = config_->get_card_type_list()->at<card_typeObject>(0);
    EXPECT_NE(listed, config_->query_card_type_config_card_id(101));
    EXPECT_EQ(listed->getcard_type_quality(), 2);
    // A missing file gives an empty table that is not read again.
    EXPECT_EQ(config_->query_card_nature_config_card_nature_level(1, 1), nullptr);
    // The file is written after the first query on purpose; written earlier, the row would be
    // found and the second query would show nothing about reloading.
    writeTable("card_nature.json", R"([{"id": 1, "nature_type": 1, "level": 1}])");
    EXPECT_EQ(config_->query_card_nature_config_card_nature_level(1, 1), nullptr);
}

TEST_F(CardConfigTest, DropLookupsCompareTheRightId) {
    // Despite its name this lookup matches the id column: 7 finds the row whose drop_id is 1. The
    // next one matches drop_id and returns a list.
    EXPECT_EQ(ItemConfig::shareConfig()->query_drop_object_for_drop_id(7)->getdrop_object_drop_id(), 1);
    EXPECT_EQ(ItemConfig::shareConfig()->query_drop_object_for_drop_object_drop_id(7)->count(), 1u);
    // No chapter table was written, and the answer is an empty list rather than null.
    EXPECT_EQ(ItemConfig::shareConfig()->query_drop_chapter_for_drop_chapter_type(1)->count(), 0u);
}

TEST_F(CardConfigTest, TheByIdTableLoadsOnItsFirstRead) {
    // No load call comes first; the getter fills the table itself. Its keys are the ids as text.
    lumen::Dictionary* byId = config_->get_card_type_dict_list();
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->count(), 2u);
    EXPECT_EQ(byId->get<card_typeObject>("102")->getcard_type_quality(), 3);
    // The lookup hands out the very object the table holds, so a change made through one is seen
    // through the other.
    EXPECT_EQ(config_->query_card_type_config_card_id(101), byId->get<card_typeObject>("101"));
}
