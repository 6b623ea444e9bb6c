#pragma once
#include <deque>
#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace lumen {

class TableView;

// Where a table view gets its cells. The screen that owns the table is its
// data source (not retained).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual size_t numberOfCells(TableView* table) = 0;
    // One size for every cell.
    virtual Size cellSize(TableView* table) = 0;
    // A configured cell for the index: a recycled one from
    // `takeReusable()`, or a new one.
    virtual TableViewCell* cellAtIndex(TableView* table, size_t index) = 0;
};

// What the table tells its delegate. This table calls only cellTouched
// (and onScroll); the other calls are never made.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void cellTouched(TableView*, TableViewCell*) {}
    virtual void cellHighlighted(TableView*, TableViewCell*) {}
    virtual void cellUnhighlighted(TableView*, TableViewCell*) {}
    virtual void cellWillRecycle(TableView*, TableViewCell*) {}
};

// A scrolling list of equal cells, built as they come into view; nothing
// is built until the first reload().
// Vertical tables fill bottom-up: cell 0 is the lowest row, and content
// shorter than the view lies against the view's top. Horizontal tables fill
// left to right. Cells that leave the view leave the stage (without
// cleanup) and wait in a reuse queue; a reused cell is configured by the
// data source before it is on the stage again. A tap (a touch that never
// goes 10 points from where it began) on a cell goes to the delegate;
// drags scroll (no inertia).
// After changing the view size or the direction, call reload().
class TableView : public ScrollView {
public:
    static constexpr float kTapSlop = 10;

    TableView(TableViewDataSource* source, Size viewSize);
    static TableView* create(TableViewDataSource* source, Size viewSize);

    // The delegate set with setDelegate, when it is a table delegate.
    TableViewDelegate* tableDelegate() const { return dynamic_cast<TableViewDelegate*>(delegate()); }
    using ScrollView::setDelegate;
    void setDelegate(TableViewDelegate* d) { ScrollView::setDelegate(d); }
    TableViewDataSource* dataSource() const { return source_; }
    void setDataSource(TableViewDataSource* source) { source_ = source; }

    // Every live cell goes to the reuse queue; the count and cell size are
    // read again; the offset shows the top (or the left); the visible cells
    // are asked for in index order.
    void reload();
    // A cell from the reuse queue (off the stage), or null.
    TableViewCell* takeReusable();
    size_t reusableCount() const { return reusable_.size(); }
    // The built cell at an index, or null when it is not built.
    TableViewCell* liveCell(size_t index) const;
    // The built cells in index order.
    std::vector<TableViewCell*> liveCells() const;
    size_t cellCount() const { return count_; }
    // The cell's position in the container.
    Point cellOrigin(size_t index) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

protected:
    void offsetChanged() override;

private:
    bool vertical() const { return direction() != Direction::Horizontal; }
    // Along the scroll axis: a cell's length and where cell 0 starts.
    float cellLength() const;
    float firstCellStart() const;
    void layoutContainer();
    void refreshCells();
    void recycle(TableViewCell* cell);
    void build(size_t index);
    TableViewCell* cellAtWorld(Point world) const;

    TableViewDataSource* source_;
    size_t count_ = 0;
    Size cellSize_;
    bool movedFar_ = false;
    std::map<size_t, RefPtr<TableViewCell>> live_;
    std::deque<RefPtr<TableViewCell>> reusable_;
};

}  // namespace lumen
