// The sample draw and drop tables: every roll in [0, 10000) picks exactly
// one row of each take_type and of each drop, and every draw row names
// something a role can be given.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "server/rules/draw/DrawRoll.h"
#include "server/store/GameTables.h"

using namespace gameserver;

namespace {

// Checks the draw and drop tables twice over: as data, by walking each group's ranges from 0 to
// the top of the roll, and through DrawRoll, by asking it for the row of each roll and the award
// of each draw row. The two sides meet on the same loaded tables, so a range that looks right but
// is picked wrongly still fails. Loading comes first in SetUp, and its fatal failure makes gtest
// skip the test body.
class DrawTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(tables.load(GameTables::defaultDir(), error)) << error;
    }

    // Ranges [start_prob, end_prob) of the rows of `table` grouped by `key`.
    std::map<int, std::vector<std::pair<int, int>>> ranges(const char* table, const char* key) const {
        std::map<int, std::vector<std::pair<int, int>>> groups;
        for (const Json::Value& row : tables.rows(table))
            groups[GameTables::value(&row, key)].emplace_back(GameTables::value(&row, "start_prob"),
                                                              GameTables::value(&row, "end_prob"));
        return groups;
    }

    // Each group's ranges, in order, run from 0 to 10000 without a gap, an
    // overlap or an empty range.
    void expectExactCover(const char* table, const char* key, size_t least) const {
        const auto groups = ranges(table, key);
        EXPECT_GE(groups.size(), least) << table;
        for (auto [id, spans] : groups) {
            SCOPED_TRACE(std::string(table) + " " + key + " " + std::to_string(id));
            // Rows may stand in any order in the table. Sorted by start, [7000, 10000) and [0,
            // 7000) take `reached` from 0 to 7000 to 10000; a start of 7100 would show as a gap,
            // one of 6900 as an overlap.
            std::sort(spans.begin(), spans.end());
            int reached = 0;
            for (const auto& [start, end] : spans) {
                EXPECT_EQ(start, reached);
                EXPECT_LT(start, end);
                reached = end;
            }
            EXPECT_EQ(reached, DrawRoll::kRange);
        }
    }

    GameTables tables;
};

TEST_F(DrawTablesTest, EveryTakeTypeAndDropCoversTheRollsOnce) {
    // The least group count keeps an empty table from passing, since the loop over no groups would
    // check nothing.
    expectExactCover("card_take_object", "take_type", 3);
    expectExactCover("drop_object", "drop_id", 1);
}

TEST_F(DrawTablesTest, EveryRollOfADrawKindPicksARowThatGivesSomething) {
    for (int takeType = 1; takeType <= 3; ++takeType) {
        SCOPED_TRACE(takeType);
        ASSERT_NE(tables.find("card_take", "id", takeType), nullptr);
        for (int roll = 0; roll < DrawRoll::kRange; ++roll) {
            const Json::Value* row = DrawRoll::pick(tables, takeType, roll);
            ASSERT_NE(row, nullptr) << roll;
            EXPECT_EQ(GameTables::value(row, "take_type"), takeType);
        }
        // Ranges are half open, so kRange is the first roll above the last row, as -1 is the first
        // below row one.
        EXPECT_EQ(DrawRoll::pick(tables, takeType, DrawRoll::kRange), nullptr);
        EXPECT_EQ(DrawRoll::pick(tables, takeType, -1), nullptr);
    }
    for (const Json::Value& row : tables.rows("card_take_object")) {
        SCOPED_TRACE(GameTables::value(&row, "id"));
        const AwardApplier::Award award = DrawRoll::awardOf(row);
        // Each award type is looked up in its own table, because one object id can mean different
        // things in each.
        EXPECT_GT(award.count, 0);
        switch (award.type) {
            case AwardApplier::kCard: EXPECT_NE(tables.cardType(award.object), nullptr); break;
            case AwardApplier::kChip: EXPECT_NE(tables.itemChip(award.object), nullptr); break;
            case AwardApplier::kItem: EXPECT_NE(tables.itemType(award.object), nullptr); break;
            default: ADD_FAILURE() << "take_target " << GameTables::value(&row, "take_target");
        }
    }
}

}  // namespace
