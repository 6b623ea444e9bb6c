/*
 * Checks how card records made from server JSON find their table rows, and how the static
 * comparators order them. Fields arrive under numeric text keys, and each record looks its rows up
 * from those values when it is created and again on a merge. The fixture therefore writes small
 * tables first, and every expected number can be traced back to them. Sorting goes through
 * CollectionsUtil::sortArray, and the results are read back as in-team values.
 */
#include <string>
#include <vector>

#include "PoCpp/card_pObject.h"
#include "Util/CollectionsUtil.h"
#include "engine/base/Array.h"
#include "support/EngineTest.h"

class CardRecordTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Types 101 and 102 differ in quality, which the comparator tests rely on. Type 1234 is
        // the one whose class, 123, has a union row of its own.
        writeTable("card_type.json",
                   R"([{"id": 1234, "quality": 3}, {"id": 101, "quality": 2}, {"id": 102, "quality": 3}])");
        // The id key is spelled with a trailing space, and the union lookup finds its row under
        // that spelling.
        writeTable("card_union_by_class_id.json", R"([{"id ": 123, "union_id_1": 9}, {"id ": 10, "union_id_1": 4}])");
        // Nature 2 (attack) has levels 1 to 3; nature 1 (hp) only level 1.
        writeTable("card_nature.json", R"([
            {"id": 1, "nature_type": 2, "level": 1, "add_value": 10},
            {"id": 2, "nature_type": 2, "level": 2, "add_value": 20},
            {"id": 3, "nature_type": 2, "level": 3, "add_value": 30},
            {"id": 4, "nature_type": 1, "level": 1, "add_value": 5}])");
    }
    static card_pObject* card(const std::string& json) { return card_pObject::createFromJson(json); }
    // Builds the JSON from numbers: card(101, 1, 2) gives {"2": 101, "4": 1, "6": 2}, that is
    // type, level and in-team value.
    static card_pObject* card(int type, int level, int inTeam = 0) {
        return card("{\"2\": " + std::to_string(type) + ", \"4\": " + std::to_string(level) +
                    ", \"6\": " + std::to_string(inTeam) + "}");
    }
};

TEST_F(CardRecordTest, RowsFollowTheCardTypeAndNatures) {
    // Keys "19", "20" and "21" hold the hp, attack and defense nature levels, so attack level 2
    // picks the row that adds 20.
    auto* c = card(R"({"0": 77, "2": 1234, "19": 1, "20": 2, "21": 5})");
    ASSERT_NE(c->get_config(), nullptr);
    EXPECT_EQ(c->get_config()->getcard_type_id(), 1234);
    // Compares pointers: the next row is the same object as the current one.
    EXPECT_EQ(c->get_next_config(), c->get_config());
    ASSERT_NE(c->get_union_config(), nullptr);  // card class 1234 / 10 = 123
    EXPECT_EQ(c->get_union_config()->getcard_union_by_class_id_union_id_1(), 9);
    EXPECT_EQ(c->get_nature_att_config()->getcard_nature_add_value(), 20);
    EXPECT_EQ(c->get_nature_hp_config()->getcard_nature_add_value(), 5);
    EXPECT_EQ(c->get_nature_def_config(), nullptr);  // nature 3 has no rows

    // A type without a row leaves the references null. The union row is missing too, since 555 /
    // 10 = 55 is not in that table.
    auto* unknown = card(R"({"2": 555})");
    EXPECT_EQ(unknown->get_config(), nullptr);
    EXPECT_EQ(unknown->get_next_config(), nullptr);
    EXPECT_EQ(unknown->get_union_config(), nullptr);
}

TEST_F(CardRecordTest, TeamJobFromInTeam) {
    // Indexed by the in-team value: 1 (member) gives job 2, 2 (captain) gives 3, 3 (guard) gives
    // 1. Both 0 and the unknown value 4 give 0.
    const int expected[] = {0, 2, 3, 1, 0};
    for (int inTeam = 0; inTeam <= 4; ++inTeam) {
        SCOPED_TRACE(inTeam);
        EXPECT_EQ(card(101, 1, inTeam)->get_team_job(), expected[inTeam]);
    }
    EXPECT_EQ(card("{}")->get_team_job(), 0);  // no "6": outside the team
    // A merge re-derives the rows but keeps the team job.
    auto* c = card(101, 1, 2);
    // In-team 1 would give job 2 on a new card, so the 3 expected next can only be left over from
    // creation. The type change shows that the merge did take effect.
    c->upgradeWithJson(R"({"6": 1, "2": 102})");
    EXPECT_EQ(c->get_team_job(), 3);
    EXPECT_EQ(c->get_config()->getcard_type_id(), 102);
}

// The gain is the whole add_value of the next level's row, not the difference between two levels:
// attack at level 1 gains 20, not 10. Where no next row exists the gain is 0.
TEST_F(CardRecordTest, NextNatureGains) {
    struct Case {
        const char* json;
        int att, hp;
    };
    const Case cases[] = {
        {R"({"20": 1, "19": 0})", 20, 5},  // level 0 of hp: the gain of level 1
        {R"({"20": 2, "19": 1})", 30, 0},  // one below the top; hp at its top
        {R"({"20": 3})", 0, 5},            // attack at its top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto* record = card(c.json);
        EXPECT_EQ(record->get_nature_att_next_add_value(), c.att);
        EXPECT_EQ(record->get_nature_hp_next_add_value(), c.hp);
        // The nature table has rows for hp and attack only, so there is no next sp level to gain
        // from.
        EXPECT_EQ(record->get_nature_sp_next_add_value(), 0);
    }
}

// sort_card_by_quality puts the higher quality first and breaks ties by the higher level, so
// quality 3 at level 10 comes before quality 2 at level 20. The plain sort_in_ comparators for
// quality and level ascend, while their _low forms put the higher value first.
TEST_F(CardRecordTest, ComparatorsOrderAsTheListsNeed) {
    auto* q3l10 = card(102, 10);
    auto* q3l12 = card(102, 12);
    auto* q2l20 = card(101, 20);
    auto* none = card(999, 30);  // no row: quality 0
    EXPECT_TRUE(card_pObject::sort_card_by_quality(q3l12, q3l10));
    EXPECT_FALSE(card_pObject::sort_card_by_quality(q3l10, q3l12));
    EXPECT_TRUE(card_pObject::sort_card_by_quality(q3l10, q2l20));
    EXPECT_FALSE(card_pObject::sort_card_by_quality(q3l10, card(102, 10)));  // equal: neither first
    EXPECT_TRUE(card_pObject::sort_in_quality(none, q2l20));
    EXPECT_TRUE(card_pObject::sort_in_quality_low(q2l20, none));
    EXPECT_TRUE(card_pObject::sort_in_level(q3l10, q3l12));
    EXPECT_TRUE(card_pObject::sort_in_level_low(q3l12, q3l10));

    lumen::Array* list = lumen::Array::create();
    for (int inTeam : {2, 0, 3, 1}) list->append(card(101, 1, inTeam));
    // Sorts by ascending job, not by the raw in-team value: 2, 0, 3, 1 have jobs 3, 0, 1, 2. No
    // two jobs are equal, so only one order is right.
    CollectionsUtil::sortArray(list, card_pObject::sort_team_job);
    std::vector<int> order;
    for (size_t i = 0; i < list->count(); ++i) order.push_back(list->at<card_pObject>(i)->get_in_team());
    EXPECT_EQ(order, (std::vector<int>{0, 3, 1, 2}));  // outside, guard, member, captain
}

// Standard sorts require that a comparator is false for an element against itself and never true
// both ways. If either fails, the behavior is undefined.
TEST_F(CardRecordTest, SortInTeamIsAStrictWeakOrder) {
    std::vector<card_pObject*> cards;
    // Each in-team value appears twice, so the pair loop also meets two different cards of equal
    // rank.
    for (int inTeam : {0, 1, 2, 3, 2, 1, 0, 3}) cards.push_back(card(101, 1, inTeam));
    for (auto* a : cards) {
        EXPECT_FALSE(card_pObject::sort_in_team(a, a));
        for (auto* b : cards) {
            // Never true both ways (two captains used to be).
            EXPECT_FALSE(card_pObject::sort_in_team(a, b) && card_pObject::sort_in_team(b, a))
                << a->get_in_team() << " vs " << b->get_in_team();
        }
    }
    lumen::Array* list = lumen::Array::create();
    for (auto* c : cards) list->append(c);
    CollectionsUtil::sortArray(list, card_pObject::sort_in_team);
    std::vector<int> order;
    for (size_t i = 0; i < list->count(); ++i) order.push_back(list->at<card_pObject>(i)->get_in_team());
    EXPECT_EQ(order, (std::vector<int>{0, 0, 3, 3, 1, 1, 2, 2}));
}
