/*
 * Checks which cells a table asks its data source for, where it places them, and how it recycles
 * them as it scrolls. Source plays both data source and delegate: it builds or reuses cells on
 * request and records requests, reuses, stage entries and taps, which the tests then compare with
 * the table's live cells. Rows are numbered from the bottom in a vertical table, so the highest
 * index lies at the top. A test changes the source first and then calls reload, after which
 * offsets and live cells can be checked.
 */
#include <string>
#include <utility>
#include <vector>

#include "support/Drag.h"
#include "support/EngineTest.h"

using lumen::Node;
using lumen::Point;
using lumen::Size;
using lumen::TableView;
using lumen::TableViewCell;

namespace {

constexpr const char* kDeckChanged = "deck.changed";

// A row that listens for deck changes while it is on the stage.
class Row : public Node {
public:
    // One Row sits in each Cell that Source makes, so the number of observers shows how many cells
    // are on the stage. That holds only if entering and leaving are strictly paired.
    void onEnter() override {
        Node::onEnter();
        lumen::Engine::current()->notifications().addObserver(this, notification_selector(Row::refresh), kDeckChanged);
    }
    void onExit() override {
        lumen::Engine::current()->notifications().removeObserver(this, kDeckChanged);
        Node::onExit();
    }
    void refresh(lumen::Ref*) {}
};

// A cell that remembers what it showed each time it entered the stage.
class Cell : public TableViewCell {
public:
    explicit Cell(std::vector<std::pair<size_t, size_t>>* entries) : entries_(entries) {}
    void onEnter() override {
        // Recorded before the base class enters, so the entry shows what the cell held at the
        // moment it came on stage. A cell not yet configured would record kNoIndex as shown.
        entries_->push_back({index(), shown});
        TableViewCell::onEnter();
    }
    size_t shown = kNoIndex;

private:
    std::vector<std::pair<size_t, size_t>>* entries_;
};

class Source : public lumen::TableViewDataSource, public lumen::TableViewDelegate {
public:
    size_t numberOfCells(TableView*) override { return count; }
    Size cellSize(TableView*) override { return Size(100, 40); }
    TableViewCell* cellAtIndex(TableView* table, size_t index) override {
        asked.push_back(index);
        // The cast holds because a table fed by this source gets no cells but the Cells made
        // below.
        auto* cell = static_cast<Cell*>(table->takeReusable());
        if (cell != nullptr) {
            // Noted before the cell is touched: a reusable cell must already be off the stage and
            // without a parent.
            reusedOnStage.push_back(cell->onStage() || cell->parent() != nullptr);
        } else {
            cell = lumen::make<Cell>(&entries);
            cell->addChild(lumen::make<Row>());
            // The reference kept here lets tests inspect a cell after the table has dropped it.
            made.push_back(cell);
        }
        // Set for new and reused cells alike; otherwise a reused cell would still show its former
        // row.
        cell->shown = index;
        return cell;
    }
    void cellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->index()); }

    size_t count = 30;
    std::vector<size_t> asked;
    std::vector<bool> reusedOnStage;
    std::vector<std::pair<size_t, size_t>> entries;  // (index, shown) at each enter
    std::vector<lumen::RefPtr<Cell>> made;
    std::vector<size_t> touched;
};

// Hands out one fixed cell (or null) for every index.
class OneCell : public lumen::TableViewDataSource {
public:
    explicit OneCell(TableViewCell* cell) : cell_(cell) {}
    size_t numberOfCells(TableView*) override { return 3; }
    Size cellSize(TableView*) override { return Size(100, 40); }
    TableViewCell* cellAtIndex(TableView*, size_t) override { return cell_; }

private:
    TableViewCell* cell_;
};

std::vector<size_t> indexes(const std::vector<TableViewCell*>& cells) {
    std::vector<size_t> out;
    for (const TableViewCell* c : cells) out.push_back(c->index());
    return out;
}

// Both ends are included: range(25, 29) gives five indexes.
std::vector<size_t> range(size_t from, size_t to) {
    std::vector<size_t> out;
    for (size_t i = from; i <= to; ++i) out.push_back(i);
    return out;
}

}  // namespace

// A table of 40-point rows in a 100x200 view (five rows) at (20, 50):
// its world rectangle is [20, 120] x [50, 250].
class TableViewTest : public EngineTest {
protected:
    // The table joins the scene before its first reload, so the cells built by that reload enter
    // the stage at once.
    TableView* table(Node* parent = nullptr) {
        TableView* t = TableView::create(&source_, Size(100, 200));
        t->setDelegate(&source_);
        t->setPosition(20, 50);
        (parent != nullptr ? parent : scene())->addChild(t);
        t->reload();
        return t;
    }
    // The :: is needed because this method hides the free function of the same name. Steps are
    // offsets from the previous point, not positions.
    void drag(Point from, const std::vector<Point>& steps) { ::drag(engine().touches(), from, steps); }

    Source source_;
};

TEST_F(TableViewTest, FillsBottomUpAndShowsTheTop) {
    TableView* t = table();
    // Only the five visible rows are requested, once each and in ascending order.
    EXPECT_EQ(source_.asked, range(25, 29));
    EXPECT_EQ(indexes(t->liveCells()), range(25, 29));
    EXPECT_EQ(t->liveCell(0), nullptr);
    EXPECT_EQ(t->container()->contentSize(), Size(100, 1200));
    // Thirty rows of 40 points make 1200; showing the top of that in a 200-point view needs 200 -
    // 1200 = -1000. Row 29 then lies at 29 * 40 = 1160 in the container.
    EXPECT_EQ(t->offset(), Point(0, -1000));
    EXPECT_EQ(t->liveCell(29)->position(), Point(0, 1160));
    EXPECT_EQ(t->liveCell(25)->position(), Point(0, 1000));
    EXPECT_EQ(t->liveCell(29)->parent(), t->container());
    EXPECT_TRUE(t->liveCell(29)->onStage());

    t->setOffset(Point(0, 0));  // the bottom
    ASSERT_NE(t->liveCell(0), nullptr);
    EXPECT_EQ(t->liveCell(0)->position(), Point(0, 0));
    EXPECT_EQ(indexes(t->liveCells()), range(0, 4));

    t->animateOffset(Point(0, -1000), 0.5f);  // back to the top
    advance(0.5);
    EXPECT_EQ(indexes(t->liveCells()), range(25, 29));
}

TEST_F(TableViewTest, ReloadAfterTheCountChanges) {
    struct Case {
        size_t count;
        std::vector<size_t> built;
        float offsetY;
        float cell0Y;  // where cell 0 lies when it is built
    };
    // Each row gives the count, the cells built, the offset and the place of cell 0. Twelve rows
    // are 480 points high, so the offset is 200 - 480 = -280 and the first visible row is 280 / 40
    // = 7. Three rows fill just 120 points and are moved up by the remaining 80. Where cell 0
    // isn't built, its last value goes unused.
    const std::vector<Case> cases = {
        {3, {0, 1, 2}, 0, 80},  // against the view's top
        {5, range(0, 4), 0, 0}, {0, {}, 0, 0}, {12, range(7, 11), -280, 0}, {6, range(1, 5), -40, 0},
    };
    TableView* t = table();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        source_.count = c.count;
        source_.asked.clear();
        t->reload();
        EXPECT_EQ(source_.asked, c.built);
        EXPECT_EQ(indexes(t->liveCells()), c.built);
        EXPECT_EQ(t->cellCount(), c.count);
        EXPECT_EQ(t->offset(), Point(0, c.offsetY));
        if (TableViewCell* zero = t->liveCell(0)) {
            EXPECT_EQ(zero->position(), Point(0, c.cell0Y));
        }
        // A cell waiting for reuse must have left both the container and the stage.
        for (const auto& cell : source_.made) EXPECT_EQ(cell->onStage(), cell->parent() != nullptr);
        EXPECT_EQ(t->container()->childCount(), c.built.size());
    }
    EXPECT_EQ(source_.made.size(), 5u);  // every reload reused the cells it had
    EXPECT_EQ(t->reusableCount(), 5u - t->liveCells().size());
}

TEST_F(TableViewTest, DraggingReusesCellsConfiguredBeforeTheyEnter) {
    TableView* t = table();
    Point at(70, 150);
    // 80 * 15 = 1200 points is more than the 1000 there are to scroll, so the offset has to stop
    // at 0. The way back, 30 * 37 = 1110, overshoots as well.
    for (int i = 0; i < 80; ++i) drag(at, {{0, 15}});  // to the bottom, 15 points at a time
    EXPECT_EQ(t->offset(), Point(0, 0));
    EXPECT_EQ(indexes(t->liveCells()), range(0, 4));
    for (int i = 0; i < 30; ++i) drag(at, {{0, -37}});  // and back to the top
    EXPECT_EQ(indexes(t->liveCells()), range(25, 29));

    EXPECT_LE(source_.made.size(), 6u);  // the five shown, and one while a row is half out
    // Twenty-five rows come into view in each direction, about 50 in all, and nearly all of them
    // must come from reuse; 40 leaves some slack.
    EXPECT_GE(source_.reusedOnStage.size(), 40u);
    for (bool onStage : source_.reusedOnStage) EXPECT_FALSE(onStage);
    for (const auto& entry : source_.entries) EXPECT_EQ(entry.first, entry.second);
    // One observer per live cell: a recycled cell that hadn't left the stage would still be
    // registered.
    EXPECT_EQ(engine().notifications().observerCount(kDeckChanged), t->liveCells().size());
    EXPECT_EQ(log_.checks(), 0u);
    for (const auto& cell : source_.made) {
        EXPECT_EQ(cell->onStage(), t->liveCell(cell->index()) == cell.get());
    }
}

TEST_F(TableViewTest, ATapGoesToTheCellUnderItAndADragDoesNot) {
    struct Case {
        const char* name;
        Point start;
        std::vector<Point> moves;
        std::vector<size_t> touched;
    };
    // The view's bottom is at y 50, so a tap at 60 is 10 points up, at 1010 in the container: row
    // 25. The small slip adds up to (5, 8) and still counts as a tap. Moving 12 points out makes
    // it a drag, even if the finger returns to its start.
    const std::vector<Case> cases = {
        {"top row", Point(70, 230), {}, {29}},
        {"bottom row with a small slip", Point(70, 60), {{3, 4}, {2, 4}}, {25}},
        {"a drag", Point(70, 60), {{0, 30}}, {}},
        {"out and back", Point(70, 60), {{0, 12}, {0, -12}}, {}},
        {"outside the view", Point(130, 60), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableView* t = table();
        source_.touched.clear();
        drag(c.start, c.moves);
        EXPECT_EQ(source_.touched, c.touched);
        // Taken away so that this table, lying in the same place, can't receive the next case's
        // touch.
        t->detach();
    }
}

TEST_F(TableViewTest, HitTestsFollowThePlacementInTheWorld) {
    struct Case {
        const char* name;
        bool anchored;
        Point position;
        Point tap;
        std::vector<size_t> touched;
    };
    // Anchored at its centre on (160, 240), the view covers [110, 210] x [140, 340].
    const std::vector<Case> cases = {
        {"lower-left corner", false, Point(160, 240), Point(170, 430), {29}},
        {"by its anchor, top row", true, Point(160, 240), Point(120, 330), {29}},
        {"by its anchor, bottom row", true, Point(160, 240), Point(120, 150), {25}},
        {"by its anchor, outside", true, Point(160, 240), Point(220, 300), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableView* t = table();
        // The placement changes after the table was filled, so hit tests must use the current one,
        // not that of the reload.
        t->setIgnoresAnchorForPosition(!c.anchored);
        t->setAnchor(Point(0.5f, 0.5f));
        t->setPosition(c.position);
        source_.touched.clear();
        drag(c.tap, {});
        EXPECT_EQ(source_.touched, c.touched);
        t->detach();
    }
}

TEST_F(TableViewTest, AHiddenOrTouchOffTableTakesNoTouches) {
    struct Case {
        const char* name;
        void (*change)(TableView*);
    };
    const std::vector<Case> cases = {
        {"hidden", [](TableView* t) { t->setVisible(false); }},
        {"parent hidden", [](TableView* t) { t->parent()->setVisible(false); }},
        {"touch off", [](TableView* t) { t->setTouchEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A holder of its own lets the "parent hidden" case hide the parent without hiding the
        // scene.
        Node* holder = Node::create();
        scene()->addChild(holder);
        TableView* t = table(holder);
        c.change(t);
        // An empty result means nobody took the touch. The 100-point move after it would scroll
        // the table if it had been taken.
        EXPECT_TRUE(engine().touches().touchBegan(1, Point(70, 60)).empty());
        engine().touches().touchMoved(1, Point(70, 160));
        engine().touches().touchEnded(1, Point(70, 160));
        EXPECT_EQ(t->offset(), Point(0, -1000));
        EXPECT_TRUE(source_.touched.empty());
        holder->detach();
    }
}

TEST_F(TableViewTest, HorizontalTablesFillLeftToRight) {
    TableView* t = TableView::create(&source_, Size(250, 40));  // two and a half cells
    t->setDirection(TableView::Direction::Horizontal);
    scene()->addChild(t);
    EXPECT_TRUE(t->liveCells().empty());  // nothing before the first reload
    t->reload();
    EXPECT_EQ(indexes(t->liveCells()), range(0, 2));
    EXPECT_EQ(t->offset(), Point(0, 0));
    EXPECT_EQ(t->liveCell(2)->position(), Point(200, 0));
    // The view now covers 160 to 410 in the container, which touches cells 1 to 4; the 5 points of
    // vertical movement are ignored.
    drag(Point(200, 20), {{-160, 5}});
    EXPECT_EQ(t->offset(), Point(-160, 0));
    EXPECT_EQ(indexes(t->liveCells()), range(1, 4));
    // Thirty cells are 3000 points wide, so the offset stops at 250 - 3000 = -2750.
    drag(Point(200, 20), {{-5000, 0}});
    EXPECT_EQ(t->offset(), Point(-2750, 0));
    EXPECT_EQ(indexes(t->liveCells()), range(27, 29));
}

TEST_F(TableViewTest, ADataSourceThatBreaksItsContractIsRefusedWithACheckLine) {
    struct Case {
        const char* name;
        TableViewCell* cell;
        std::vector<size_t> built;
        size_t checks;
    };
    // A null cell is refused at all three indexes. A repeated cell is accepted for index 0 and
    // refused for the other two.
    const std::vector<Case> cases = {
        {"no cell", nullptr, {}, 3},
        {"the same cell for every index", TableViewCell::create(), {0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        log_.expectCheck("TableView.cpp", "build", c.checks);
        OneCell source(c.cell);
        TableView* t = TableView::create(&source, Size(100, 200));
        scene()->addChild(t);
        t->reload();
        EXPECT_EQ(indexes(t->liveCells()), c.built);
        EXPECT_EQ(log_.checks(), c.checks);
        // The source is local to this pass of the loop, so the table leaves the scene before the
        // source is destroyed.
        t->detach();
    }
}
