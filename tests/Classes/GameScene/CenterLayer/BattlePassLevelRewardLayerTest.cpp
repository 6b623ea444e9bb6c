// The tower's reward popup on the in-game root, as the tower page opens it,
// over a small tower table: which floors it lists and in what order, what
// each row's four slots hold, rows refilled while the list scrolls, and
// the close button.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/BattlePassLevelRewardLayer.h"
#include "GameScene/CenterLayer/BattlePassRewardCell.h"
#include "GameScene/CenterLayer/RewardOther.h"
#include "WarScene/RewardItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "support/ScriptedScreenTest.h"

namespace {

constexpr int kPopupZ = 4;

// Floors in no order: 1 gives only diamonds and 2 only its second item (so
// neither is listed), 3 one item, 7 all four slots, 5 items 1 and 3.
constexpr const char* kFloors = R"([
    {"id": 1, "award_gold": 100, "award_diamond": 50},
    {"id": 2, "award_itemtype2": 32, "item2_count": 1},
    {"id": 3, "award_itemtype1": 31, "item1_count": 2, "award_diamond": 0},
    {"id": 7, "award_itemtype1": 39, "item1_count": 3, "award_itemtype2": 32, "item2_count": 1,
     "award_itemtype3": 36, "item3_count": 2, "award_diamond": 20},
    {"id": 5, "award_itemtype1": 37, "item1_count": 1, "award_itemtype3": 33, "item3_count": 4}
])";

// A row: its floor label and what its four slots show.
struct RowView {
    std::string floor;
    std::vector<std::string> slots;
    bool operator==(const RowView& o) const { return floor == o.floor && slots == o.slots; }
};
std::ostream& operator<<(std::ostream& out, const RowView& v) {
    out << "floor [" << v.floor << "]";
    for (const std::string& s : v.slots) out << " [" << s << "]";
    return out;
}

const std::vector<std::string> kEmptySlots = {"", "", "", ""};

}  // namespace

class BattlePassLevelRewardLayerTest : public ScriptedScreenTest {
protected:
    // The popup opened over `floors` (the tower table), its opening
    // timeline played.
    BattlePassLevelRewardLayer* open(const std::string& floors) {
        writeWritable("Json/battle_pass_level.json", floors);
        engine().files().purgeCache();
        BattlePassLevelRewardLayer* popup = BattlePassLevelRewardLayer::createCCBNodeAndAnmitionmanage(
            BattlePassLevelRewardLayer::kFile, BattlePassLevelRewardLayer::kFile);
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        GameLayer::shareScene()->addChild(popup, kPopupZ);
        finishTimelines(popup);
        return popup;
    }

    // What slot i of a row holds: nothing, or its one icon, tagged for the
    // slot, in the middle of its holder, its count shown.
    static std::string slotOf(lumen::Node* row, size_t i) {
        lumen::Node* holder = findMember(row, "item_type_node_" + std::to_string(i + 1));
        if (holder == nullptr) return "<no holder>";
        if (holder->childCount() == 0) return "";
        if (holder->childCount() > 1) return std::to_string(holder->childCount()) + " icons";
        lumen::Node* icon = holder->children()[0];
        std::string view;
        if (auto* item = dynamic_cast<RewardItem*>(icon)) {
            view = "item " + std::to_string(item->get_item_id()) + " x" + std::to_string(item->get_item_cout());
            auto* button = dynamic_cast<lumen::Button*>(findMember(icon, "m_pBtn"));
            if (button == nullptr || button->zoomOnTouchDown()) view += " swallowing";
        } else if (auto* other = dynamic_cast<RewardOther*>(icon)) {
            view = (other->getRewardType() == kRewardTypeDrop && other->get_type() == 2 ? "diamond x" : "other x") +
                   std::to_string(other->get_count());
        } else {
            return "not an icon";
        }
        if (icon->tag() != BattlePassRewardCell::kFirstSlotTag + static_cast<int>(i))
            view += " tag " + std::to_string(icon->tag());
        const lumen::Size area = holder->contentSize();
        if (icon->position() != lumen::Point(area.width / 2, area.height / 2)) view += " off centre";
        lumen::Node* count = findMember(icon, "m_pCount");
        if (count == nullptr || !count->visible()) view += " count hidden";
        return view;
    }
    static RowView viewOf(lumen::Node* row) {
        RowView view{textOf(row, "level_ttf"), {}};
        for (size_t i = 0; i < BattlePassRewardCell::kSlotCount; ++i) view.slots.push_back(slotOf(row, i));
        return view;
    }
    // The rows of the live cells, by cell index.
    static std::vector<std::pair<size_t, lumen::Node*>> liveRows(lumen::TableView* table) {
        std::vector<std::pair<size_t, lumen::Node*>> rows;
        for (size_t i = 0; i < table->cellCount(); ++i) {
            if (lumen::TableViewCell* cell = table->liveCell(i)) rows.push_back({i, cell->childByTag(kListRowTag)});
        }
        return rows;
    }
};

TEST_F(BattlePassLevelRewardLayerTest, ListsTheFloorsWithAFirstItemHighestFirstWithTheirSlots) {
    BattlePassLevelRewardLayer* popup = open(kFloors);
    ASSERT_NE(popup, nullptr);
    lumen::TableView* table = popup->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->visible());
    lumen::Node* place = findMember(popup, "table_node");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(popup->cellSize(table), lumen::Size(place->contentSize().width, 65));
    const std::vector<RowView> expected = {
        {"7", {"item 39 x3", "item 32 x1", "item 36 x2", "diamond x20"}},
        {"5", {"item 37 x1", "", "item 33 x4", ""}},
        {"3", {"item 31 x2", "", "", ""}},
    };
    ASSERT_EQ(popup->numberOfCells(table), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        auto* row = dynamic_cast<BattlePassRewardCell*>(cellRow(table, i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(viewOf(row), expected[i]);
        // The row stands at its cell's origin, on the floor of the list.
        EXPECT_EQ(row->position(), lumen::Point());
        EXPECT_EQ(row->get_battle_pass_level_object(), popup->get_table_list()->at(i));
    }
}

TEST_F(BattlePassLevelRewardLayerTest, ATableWithoutRewardedFloorsShowsAnEmptyList) {
    BattlePassLevelRewardLayer* popup = open(R"([{"id": 1, "award_diamond": 50}, {"id": 2, "award_gold": 9}])");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->numberOfCells(popup->tableView()), 0u);
}

// Ten floors: the five lowest give all four slots, the five highest one
// item. The list opens on the lowest floors; the rows that scroll out are
// refilled with higher floors and must shed their other icons.
TEST_F(BattlePassLevelRewardLayerTest, ARowRefilledWhileScrollingShowsOnlyItsNewFloorsIcons) {
    std::string floors = "[";
    for (int id = 1; id <= 10; ++id) {
        if (id > 1) floors += ",";
        floors +=
            "{\"id\": " + std::to_string(id) + ", \"award_itemtype1\": 31, \"item1_count\": " + std::to_string(id);
        if (id <= 5)
            floors += R"(, "award_itemtype2": 32, "item2_count": 1, "award_itemtype3": 36,)"
                      R"( "item3_count": 1, "award_diamond": 5)";
        floors += "}";
    }
    floors += "]";
    BattlePassLevelRewardLayer* popup = open(floors);
    ASSERT_NE(popup, nullptr);
    lumen::TableView* table = popup->tableView();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->cellCount(), 10u);
    auto expectedOf = [](size_t index) {
        const int id = 10 - static_cast<int>(index);
        const std::string first = "item 31 x" + std::to_string(id);
        if (id <= 5) return RowView{std::to_string(id), {first, "item 32 x1", "item 36 x1", "diamond x5"}};
        return RowView{std::to_string(id), {first, "", "", ""}};
    };
    std::set<size_t> before;
    std::set<lumen::Node*> rowsBefore;
    for (auto& [index, row] : liveRows(table)) {
        before.insert(index);
        rowsBefore.insert(row);
    }
    ASSERT_FALSE(before.empty());
    ASSERT_LT(before.size(), 10u);
    // Drag the list its whole length towards the rows not shown yet.
    const lumen::Point centre = table->toWorld(lumen::Point(table->viewSize().width / 2, table->viewSize().height / 2));
    const float way = before.count(0) != 0 ? -1.0f : 1.0f;
    drag(centre, lumen::Point(centre.x, centre.y + way * 400), 8);
    bool refilled = false;
    for (auto& [index, row] : liveRows(table)) {
        SCOPED_TRACE(index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(viewOf(row), expectedOf(index));
        if (before.count(index) == 0 && rowsBefore.count(row) != 0) refilled = true;
    }
    EXPECT_TRUE(refilled) << "no row was refilled";
}

TEST_F(BattlePassLevelRewardLayerTest, EachOpeningReadsTheTableAgainAndCloseRemovesThePopup) {
    lumen::RefPtr<BattlePassLevelRewardLayer> first = open(kFloors);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(press(first.get(), "on_close_click"));
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(findFirst<BattlePassLevelRewardLayer>(GameLayer::shareScene()), nullptr);
    // The table was replaced meanwhile: the next popup lists floor 9 only.
    BattlePassLevelRewardLayer* second = open(R"([{"id": 9, "award_itemtype1": 40, "item1_count": 3}])");
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->numberOfCells(second->tableView()), 1u);
    EXPECT_EQ(viewOf(cellRow(second->tableView(), 0)), (RowView{"9", {"item 40 x3", "", "", ""}}));
}
