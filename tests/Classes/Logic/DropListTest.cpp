// Reward lists made from a reply's "drops" in the three ways handlers ask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData/ItemConfig.h"
#include "GameData/drop_objectObject.h"
#include "Logic/DropList.h"
#include "support/DropEntries.h"
#include "support/EngineTest.h"

namespace {

// Ids 3 and 4 hold two rows each: the kept table finds the first, a read
// per call the last.
constexpr const char* kDrops = R"([
{"id": 1, "drop_type": 1, "object_type": 0, "object_count": 200},
{"id": 2, "drop_type": 1, "object_type": 0, "object_count": 50},
{"id": 3, "drop_type": 30, "object_type": 31, "object_count": 1},
{"id": 3, "drop_type": 30, "object_type": 32, "object_count": 4},
{"id": 4, "drop_type": 50, "object_type": 31, "object_count": 2},
{"id": 4, "drop_type": 1, "object_type": 40, "object_count": 9}
])";

using Entry = DropEntry;

std::vector<Entry> entriesOf(lumen::Array* list) { return dropEntriesOf(list); }

class DropListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeTable("drop_object.json", kDrops);
    }
};

TEST_F(DropListTest, TheThreeWaysOfCombiningRepeats) {
    // Non-integers (a text, a real, a boolean) and an unknown id are skipped.
    const std::string drops = R"([1, 2, "1", 1.5, true, 99, 3, 4, 1])";
    struct Case {
        DropMerge merge;
        std::vector<Entry> entries;
    } cases[] = {
        // First rows; a repeated object type adds 1, whatever the row's count.
        {DropMerge::byObjectType, {{1, 0, 202}, {30, 31, 2}}},
        // Last rows; a repeated drop type adds the new row's count.
        {DropMerge::byDropType, {{1, 0, 200 + 50 + 9 + 200}, {30, 32, 4}}},
        {DropMerge::none, {{1, 0, 200}, {1, 0, 50}, {30, 31, 1}, {50, 31, 2}, {1, 0, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.merge));
        EXPECT_EQ(entriesOf(DropList::build(drops, c.merge)), c.entries);
    }
}

TEST_F(DropListTest, MergingByObjectTypeLeavesTheKeptRowsAsTheyWere) {
    DropList::build(std::string("[1, 1, 1]"), DropMerge::byObjectType);
    EXPECT_EQ(ItemConfig::shareConfig()->query_drop_object_for_drop_id(1)->getdrop_object_object_count(), 200);
}

TEST_F(DropListTest, DropsThatAreNoListGiveAnEmptyOne) {
    for (const char* drops : {"", "7", R"({"0": 1})", "[[1], {\"id\": 1}]", "not json"}) {
        SCOPED_TRACE(drops);
        EXPECT_EQ(DropList::build(std::string(drops), DropMerge::none)->count(), 0u);
    }
}

}  // namespace
