/*
 * Shows a long list with only the cells that overlap the view. Every offset change reaches
 * refreshCells, which works out the visible index range, recycles live cells outside it and asks
 * the data source for the missing ones. A cell is held by live_ while shown and by reusable_ while
 * waiting, and recycle and build move it between them. reload must run first, since it reads the
 * count and cell size that the rest depends on.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Guard.h"

namespace lumen {

TableView::TableView(TableViewDataSource* source, Size viewSize) : ScrollView(viewSize, nullptr), source_(source) {
    setDirection(Direction::Vertical);
}

TableView* TableView::create(TableViewDataSource* source, Size viewSize) {
    return createNode<TableView>(source, viewSize);
}

float TableView::cellLength() const { return vertical() ? cellSize_.height : cellSize_.width; }

float TableView::firstCellStart() const {
    if (!vertical()) return 0;
    // Three cells of 40 in a container 200 high start at 80, so the last one ends at the top edge.
    // When the cells fill the container this is 0.
    return container()->contentSize().height - static_cast<float>(count_) * cellSize_.height;
}

Point TableView::cellOrigin(size_t index) const {
    LM_GUARD(index < count_, Point());
    float start = firstCellStart() + static_cast<float>(index) * cellLength();
    return vertical() ? Point(0, start) : Point(start, 0);
}

void TableView::layoutContainer() {
    Size view = viewSize();
    float length = static_cast<float>(count_) * cellLength();
    // Never shorter than the view along the scroll axis.
    container()->setContentSize(vertical() ? Size(view.width, std::max(length, view.height))
                                           : Size(std::max(length, view.width), view.height));
}

void TableView::reload() {
    // Works on a copy of the list, because recycle erases from live_.
    std::vector<TableViewCell*> cells = liveCells();
    for (TableViewCell* cell : cells) recycle(cell);
    count_ = source_ != nullptr ? source_->numberOfCells(this) : 0;
    cellSize_ = source_ != nullptr ? source_->cellSize(this) : Size();
    LM_CHECK(count_ == 0 || cellLength() > 0);
    layoutContainer();
    // Needs the container's new size, so it follows layoutContainer. If the offset is unchanged no
    // refresh comes from here, hence the explicit one below.
    setOffset(vertical() ? Point(0, viewSize().height - container()->contentSize().height) : Point());
    refreshCells();
}

void TableView::offsetChanged() {
    // Cells are brought up to date first, so the delegate's onScroll sees those that match the new
    // offset.
    refreshCells();
    ScrollView::offsetChanged();
}

void TableView::refreshCells() {
    float length = cellLength();
    if (count_ == 0 || length <= 0 || source_ == nullptr) {
        std::vector<TableViewCell*> cells = liveCells();
        for (TableViewCell* cell : cells) recycle(cell);
        return;
    }
    // The view's span in the container, in cells from cell 0; a cell that
    // only touches an edge is not visible.
    Point at = offset();
    float low = vertical() ? -at.y : -at.x;
    float high = low + (vertical() ? viewSize().height : viewSize().width);
    // Ten cells of 40 in a view 200 high, at offset -190: the span is 190 to 390, so first is
    // floor(4.75) = 4 and last is ceil(9.75) - 1 = 9.
    double first = std::floor((low - firstCellStart()) / length);
    double last = std::ceil((high - firstCellStart()) / length) - 1;
    double top = static_cast<double>(count_ - 1);
    // Decided in doubles, since a negative value can't be converted to size_t. When nothing is
    // visible, the range 1 to 0 makes the test below true for every index, so all live cells go.
    bool any = last >= 0 && first <= top && first <= last;
    size_t from = any ? static_cast<size_t>(std::max(first, 0.0)) : 1;
    size_t to = any ? static_cast<size_t>(std::min(last, top)) : 0;

    std::vector<TableViewCell*> gone;
    for (const auto& entry : live_) {
        if (entry.first < from || entry.first > to) gone.push_back(entry.second.get());
    }
    // Recycled before any are built, so the data source can reuse these very cells in the same
    // pass.
    for (TableViewCell* cell : gone) recycle(cell);
    for (size_t i = from; i <= to && any; ++i) {
        if (live_.count(i) == 0) build(i);
    }
}

void TableView::recycle(TableViewCell* cell) {
    // Queued before the erase, so the cell always has an owner while it changes hands.
    reusable_.push_back(cell);
    live_.erase(cell->index());
    cell->detach(false);  // kept for reuse: its timers and actions wait
    cell->reset();
}

void TableView::build(size_t index) {
    TableViewCell* cell = source_->cellAtIndex(this, index);
    LM_GUARD(cell != nullptr);
    LM_GUARD(cell->parent() == nullptr);  // not a cell that is still shown
    auto queued = std::find(reusable_.begin(), reusable_.end(), cell);
    // Left in the queue, the cell could be handed out again while on the stage.
    if (queued != reusable_.end()) reusable_.erase(queued);  // handed back without takeReusable
    cell->setIndex(index);
    cell->setPosition(cellOrigin(index));
    live_[index] = cell;
    container()->addChild(cell);
}

TableViewCell* TableView::takeReusable() {
    if (reusable_.empty()) return nullptr;
    TableViewCell* cell = reusable_.front().get();
    // The queue's reference goes with the pop, so the cell needs one of its own first. Cells come
    // out in the order they were queued.
    cell->retain();
    cell->autorelease();  // the caller's until the end of the frame
    reusable_.pop_front();
    return cell;
}

TableViewCell* TableView::liveCell(size_t index) const {
    auto found = live_.find(index);
    return found != live_.end() ? found->second.get() : nullptr;
}

std::vector<TableViewCell*> TableView::liveCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& entry : live_) cells.push_back(entry.second.get());
    return cells;
}

TableViewCell* TableView::cellAtWorld(Point world) const {
    float length = cellLength();
    if (!touchInView(world) || count_ == 0 || length <= 0) return nullptr;
    Point local = container()->toLocal(world);
    // Floor sends a point below the first cell to a negative slot: with cells of 40 starting at
    // 80, y = 50 gives -1 and no cell, where truncation would give 0.
    double slot = std::floor(((vertical() ? local.y : local.x) - firstCellStart()) / length);
    if (slot < 0 || slot >= static_cast<double>(count_)) return nullptr;
    return liveCell(static_cast<size_t>(slot));
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    movedFar_ = false;
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    // Stays set for the rest of the touch, so a finger that wanders off and comes back is not a
    // tap.
    if (follows(touch) && touch->location().distance(touch->startLocation()) >= kTapSlop) movedFar_ = true;
    ScrollView::onTouchMoved(touch);
}

void TableView::onTouchEnded(Touch* touch) {
    // Worked out before the base call, which clears dragging_ and would make follows() false.
    bool tap = follows(touch) && !movedFar_ && touch->location().distance(touch->startLocation()) < kTapSlop;
    ScrollView::onTouchEnded(touch);
    if (!tap) return;
    // The cell is the one under the point of release, not under the start.
    TableViewCell* cell = cellAtWorld(touch->location());
    TableViewDelegate* d = tableDelegate();
    if (cell != nullptr && d != nullptr) d->cellTouched(this, cell);
}

}  // namespace lumen
