/*
 * Exercises a reward popup from the rows given to it down to the cells on its grid. Each test
 * builds the popup from its layout, hands it rewards through the setters, puts it on the stage and
 * only then reads the grid back. Cells are compared by value through viewOf(), and where it
 * matters by pointer with the popup's own table list. The remaining tests cover the title,
 * scrolling by a drag, and the order of notice and removal when the popup closes.
 */
#include <string>
#include <vector>

#include "GameData/arena_awardObject.h"
#include "GameScene/DropShowViewLayer.h"
#include "NotificationNames.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "support/DropEntries.h"
#include "support/NotificationRecorder.h"
#include "support/RewardCellTest.h"

namespace {

// Keeps the order of the arguments, which the grid tests rely on when they compare cells with
// entries by index.
lumen::Array* listOf(std::initializer_list<lumen::Ref*> rows) {
    lumen::Array* list = lumen::Array::create();
    for (lumen::Ref* row : rows) list->append(row);
    return list;
}

// The row starts from an empty dictionary, so the two amounts set here are the only data a test
// gives it.
arena_awardObject* rankRow(int gold, int prestige) {
    arena_awardObject* row = arena_awardObject::createWithJsonData(lumen::Dictionary::create());
    row->setarena_award_award_gold(gold);
    row->setarena_award_award_prestige(prestige);
    return row;
}

}  // namespace

class DropShowViewLayerTest : public RewardCellTest {
protected:
    // Gives a new popup that is not yet on the stage, so a test can still choose its rewards.
    // Callers check for null before they use it.
    DropShowViewLayer* popup() {
        return DropShowViewLayer::createCCBNodeAndAnmitionmanage("DropShowViewLayer", "DropShowViewLayer");
    }
    // The grid's cells in the order they were laid out.
    static std::vector<DropShowViewCell*> cellsOf(DropShowViewLayer* popup) {
        // The cast drops other children of the container, so an index into the result counts cells
        // alone. The scroll view is used without a null check, so call this once the popup is on
        // the stage.
        std::vector<DropShowViewCell*> out;
        for (lumen::Node* child : popup->scrollView()->container()->children()) {
            if (auto* cell = dynamic_cast<DropShowViewCell*>(child)) out.push_back(cell);
        }
        return out;
    }
    // Turning the cells into values lets one comparison cover the number of cells, their order and
    // their content.
    static std::vector<CellView> viewsOf(DropShowViewLayer* popup) {
        std::vector<CellView> out;
        for (DropShowViewCell* cell : cellsOf(popup)) out.push_back(viewOf(cell));
        return out;
    }
};

// The grid in a view of 290 x 120 (its holder at (15, 100) in a node at
// (5, 10)), cells of 100 x 40: a gap of (290 - 2 * 100) / 3 = 30, the right
// edges at 130 and 260, rows 45 apart with the top row's top at the top of
// the content.
TEST_F(DropShowViewLayerTest, TheGridPlacesTwoCellsARowFromTheTop) {
    // Both layouts are written before popup() loads them, so the expected places follow from these
    // sizes and not from the packaged art.
    writeWritable("ccbi/DropShowViewLayer.ccbi", R"({"root": {"kind": "Layer", "size": [320, 480], "children": [
      {"kind": "Label", "name": "name_ttf", "text": "", "pos": [160, 400]},
      {"kind": "Node", "pos": [5, 10], "children": [
        {"kind": "Node", "name": "table_node", "size": [290, 120], "pos": [15, 100], "anchor": [0, 0]}]},
      {"kind": "Button", "name": "m_pDoneBtn", "size": [90, 36], "pos": [160, 60], "handler": "on_done_click"}]}})");
    // A cell is 40 high and the rows are 45 apart, which leaves 5 between one row and the next.
    writeWritable("ccbi/DropShowViewCell.ccbi", R"({"root": {"kind": "Node", "size": [100, 40], "children": [
      {"kind": "Node", "name": "icon_node", "pos": [20, 20]},
      {"kind": "Label", "name": "m_pName", "text": "", "pos": [70, 28]},
      {"kind": "Label", "name": "number_ttf", "text": "", "pos": [70, 12]}]}})");
    struct Case {
        size_t entries;
        std::vector<lumen::Point> places;
        float height;
    };
    // In x the first right edge is 30 + 100 = 130 and the second 130 + 30 + 100 = 260. In y five
    // entries take three rows, 3 * 45 = 135, so the first row's top is at 135 and the last one's
    // at 45.
    const Case cases[] = {
        {0, {}, 0},
        {1, {{130, 45}}, 45},
        // Two entries take two rows, the lower one empty.
        {2, {{130, 90}, {260, 90}}, 90},
        {3, {{130, 90}, {260, 90}, {130, 45}}, 90},
        {5, {{130, 135}, {260, 135}, {130, 90}, {260, 90}, {130, 45}}, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries");
        DropShowViewLayer* shown = popup();
        ASSERT_NE(shown, nullptr);
        lumen::Array* drops = lumen::Array::create();
        // The amounts count up from 1, so the number a cell shows tells which entry it was filled
        // from.
        for (size_t i = 0; i < c.entries; ++i) drops->append(dropRow(1, 0, static_cast<int>(i) + 1));
        shown->set_drop_object_list(drops);
        putOnStage(shown);

        lumen::ScrollView* view = shown->scrollView();
        ASSERT_NE(view, nullptr);
        // The view hangs on the popup itself and not on the holder, so its position adds up both
        // offsets: 5 + 15 = 20 and 10 + 100 = 110.
        EXPECT_EQ(view->parent(), shown);
        EXPECT_EQ(view->viewSize(), lumen::Size(290, 120));
        EXPECT_EQ(view->position(), lumen::Point(20, 110));
        EXPECT_EQ(view->direction(), lumen::ScrollView::Direction::Vertical);

        std::vector<DropShowViewCell*> cells = cellsOf(shown);
        ASSERT_EQ(cells.size(), c.places.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE("cell " + std::to_string(i));
            // With the anchor at the top right corner, a cell's position is that corner, which is
            // what the table of places lists.
            EXPECT_EQ(cells[i]->anchor(), lumen::Point(1, 1));
            EXPECT_EQ(cells[i]->position(), c.places[i]);
            EXPECT_EQ(textOf(cells[i], "number_ttf"), std::to_string(i + 1));
        }
        // The offset is the view height less the content height: 120 - 135 = -15 for five entries,
        // and 120 - 45 = 75 for one, which still holds the single row against the top.
        EXPECT_EQ(view->contentSize(), lumen::Size(290, c.height));
        // The top row shows first.
        EXPECT_EQ(view->offset(), lumen::Point(0, 120 - c.height));
        shown->detach(true);
    }
}

// The arena rank's row gives two entries, gold first; an amount of 0
// leaves its cell as laid out.
TEST_F(DropShowViewLayerTest, ARankAwardShowsGoldThenPrestige) {
    struct Case {
        int gold, prestige;
        std::vector<CellView> expected;
    };
    // What viewOf() gives for a cell that was never filled. The cell still takes its place in the
    // grid, so 12000 gold without prestige expects two cells and not one.
    const CellView empty{"none", -1, -1, "", ""};
    const Case cases[] = {
        {50000, 1500, {{"task kind", 6, 50000, "50000", "金币"}, {"task kind", 3, 1500, "1500", "声望"}}},
        {12000, 0, {{"task kind", 6, 12000, "12000", "金币"}, empty}},
        {0, 0, {empty, empty}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.prestige) + " prestige");
        DropShowViewLayer* shown = popup();
        ASSERT_NE(shown, nullptr);
        shown->set_rank_award(rankRow(c.gold, c.prestige));
        putOnStage(shown);
        EXPECT_EQ(viewsOf(shown), c.expected);
        // The list keeps both entries even when both amounts are 0.
        EXPECT_EQ(shown->get_table_list()->count(), 2u);
        shown->detach(true);
    }
}

// Whatever an opener gives, the cells show the entries of the list that
// laid out the grid, each read as its own kind: drops (of a drop id or a
// list) over task awards, a rank award over both.
TEST_F(DropShowViewLayerTest, GivenTwoKindsTheCellsShowTheListOfTheGrid) {
    // Coins are type 6 among task awards but type 1 among drops, so an entry read as the wrong
    // kind would show up as a different view.
    const std::vector<CellView> awards{{"task kind", 6, 1000, "1000", "金币"}, {"item", 37, 1, "1", "灵魄书"}};
    const std::vector<CellView> drops{{"item", 31, 2, "2", "体力药水"}};
    // The rows of drop id 1011, in file order.
    const std::vector<CellView> dropId{{"drop kind", 1, 200, "200", "金币"},
                                       {"drop kind", 5, 100, "100", "卡牌经验"},
                                       {"item", 31, 1, "1", "体力药水"},
                                       {"equip", 401, 1, "1", "青铜护腕"},
                                       {"piece", 603, 1, "1", "玄武碎片"}};
    const std::vector<CellView> rank{{"task kind", 6, 30000, "30000", "金币"}, {"task kind", 3, 1000, "1000", "声望"}};
    struct Case {
        const char* name;
        bool awardList, dropList, withDropId, withRank;
        // A reference to one of the vectors above, which outlive the table.
        const std::vector<CellView>& expected;
    };
    const Case cases[] = {
        {"task awards", true, false, false, false, awards},
        {"drops", false, true, false, false, drops},
        {"task awards and drops", true, true, false, false, drops},
        {"task awards and a drop id", true, false, true, false, dropId},
        {"drops and a drop id", false, true, true, false, dropId},
        {"task awards and a rank", true, false, false, true, rank},
        {"drops and a rank", false, true, false, true, rank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropShowViewLayer* shown = popup();
        ASSERT_NE(shown, nullptr);
        // The setters run in this order in every case, whatever the mix, so the expected winner is
        // pinned for this order of calls.
        if (c.awardList) shown->set_task_award_list(listOf({awardRow(6, 0, 1000), awardRow(1, 37, 1)}));
        if (c.dropList) shown->set_drop_object_list(listOf({dropRow(30, 31, 2)}));
        if (c.withDropId) shown->set_drop_id(1011);
        if (c.withRank) shown->set_rank_award(rankRow(30000, 1000));
        putOnStage(shown);
        EXPECT_EQ(viewsOf(shown), c.expected);
        std::vector<DropShowViewCell*> cells = cellsOf(shown);
        ASSERT_EQ(cells.size(), shown->get_table_list()->count());
        for (size_t i = 0; i < cells.size(); ++i) {
            // Compared by pointer: the cell has to hold the very object in the list, and an equal
            // row from another list would not do.
            lumen::Ref* entry = shown->get_table_list()->at(i);
            EXPECT_TRUE(entry == cells[i]->get_drop_object() || entry == cells[i]->get_task_award() ||
                        entry == cells[i]->get_rank_award())
                << "cell " << i << " shows no entry of the grid's list";
            // One kind a cell.
            EXPECT_EQ((cells[i]->get_drop_object() ? 1 : 0) + (cells[i]->get_task_award() ? 1 : 0) +
                          (cells[i]->get_rank_award() ? 1 : 0),
                      1);
        }
        shown->detach(true);
    }
}

TEST_F(DropShowViewLayerTest, ADropIdShowsItsRowsUnderTheTitle) {
    DropShowViewLayer* shown = popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(textOf(shown, "name_ttf"), "");
    shown->set_drop_id(1012);
    shown->set_name_des("第一天");
    putOnStage(shown);
    EXPECT_EQ(textOf(shown, "name_ttf"), "第一天");
    // An entry reads as drop type, object id and amount. The currency types 1, 5 and 3 carry
    // object id 0.
    EXPECT_EQ(dropEntriesOf(shown->get_drop_object_list()),
              (std::vector<DropEntry>{{1, 0, 400}, {5, 0, 200}, {3, 0, 10}, {30, 39, 1}, {50, 502, 1}}));
    // The same array, not an equal one: the rows found for the drop id become the list the grid is
    // laid out from.
    EXPECT_EQ(shown->get_table_list(), shown->get_drop_object_list());
    EXPECT_EQ(cellsOf(shown).size(), 5u);
}

// In the packaged popup a long list scrolls up under a drag that starts on
// an icon, and the popup keeps the touches from the page below.
TEST_F(DropShowViewLayerTest, ALongGridScrollsUnderADragOnAnIcon) {
    // The page goes on the stage before the popup and accepts touches, so it could claim the drag
    // if the popup let it through.
    lumen::Layer* page = lumen::Layer::create();
    page->setTouchEnabled(true);
    putOnStage(page);
    DropShowViewLayer* shown = popup();
    ASSERT_NE(shown, nullptr);
    lumen::Array* drops = lumen::Array::create();
    for (int i = 0; i < 10; ++i) drops->append(dropRow(30, 31, i + 1));
    shown->set_drop_object_list(drops);
    putOnStage(shown);
    lumen::ScrollView* view = shown->scrollView();
    // The offset is negative only when the content is taller than the view. Without that the drag
    // would have nothing to scroll and the check after it would prove nothing.
    const float top = view->offset().y;
    ASSERT_LT(top, 0) << "the packaged grid holds more rows than it shows";

    lumen::Node* icon = cellsOf(shown)[0]->currentIcon();
    lumen::Point from = icon->toWorld(lumen::Point(icon->contentSize().width / 2, icon->contentSize().height / 2));
    // Dragging up by 60 moves the content up with the finger, so the offset rises from its
    // negative start. The returned targets are those that claimed the touch.
    std::vector<lumen::Ref*> claimed = drag(from, lumen::Point(from.x, from.y + 60));
    EXPECT_GT(view->offset().y, top);
    for (lumen::Ref* target : claimed) EXPECT_NE(target, page);
}

// Closing tells the waiting screens while the popup is still in place,
// once, then removes it; the layout's manager no longer reports to it.
TEST_F(DropShowViewLayerTest, DoneTellsTheWaitingScreensOnceBeforeTheRemoval) {
    lumen::Layer* root = lumen::Layer::create();
    putOnStage(root);
    // Held by a counted pointer because the popup is still read after closing has taken it off its
    // parent.
    lumen::RefPtr<DropShowViewLayer> shown = popup();
    ASSERT_TRUE(shown);
    shown->set_drop_object_list(listOf({dropRow(1, 0, 100)}));
    putOnStage(shown.get(), root, 4);

    lumen::RefPtr<NotificationRecorder> recorder = NotificationRecorder::create({DropShowViewLayer_Done_Click});
    std::vector<bool> attached;
    // Notes at the moment of the post whether the popup is still on its parent. A check after the
    // press could not tell which came first.
    recorder->onPost = [&](const std::string&, lumen::Ref* object) {
        attached.push_back(shown->parent() == root);
        EXPECT_EQ(object, nullptr);
    };
    ASSERT_TRUE(press(shown.get(), "on_done_click"));
    // One element proves a single post, and its value true proves that the post came before the
    // removal.
    EXPECT_EQ(attached, std::vector<bool>{true});
    EXPECT_EQ(shown->parent(), nullptr);
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_EQ(shown->getAnimationManager()->delegate(), nullptr);
    EXPECT_EQ(recorder->count(DropShowViewLayer_Done_Click), 1u);
}
