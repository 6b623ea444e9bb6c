#pragma once
#include <string>

#include "ControllScene/GuideTags.h"
#include "CustomTableViewCell.h"
#include "LayoutNode.h"
#include "engine/base/Array.h"
#include "engine/ui/TableView.h"

// A layout-built screen with a list: a table view at the size and place of
// the layout's "table_node", one cell per element of the screen's list
// array, each cell holding one layout-built row under a fixed tag
// (kListRowTag, where the newbie guide looks for rows). A new cell gets a new row; a
// reused cell keeps its row, which is only refreshed with its new element.
template <class T, class Base = lumen::Layer>
class LayoutListScreen : public LayoutNode<T, Base>,
                         public lumen::TableViewDataSource,
                         public lumen::TableViewDelegate {
public:
    // --- what each list screen states
    virtual lumen::Size listCellSize() const = 0;
    virtual lumen::Node* createListRow() = 0;
    virtual void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) = 0;
    virtual int listRowTag() const { return kListRowTag; }
    // Where the row sits in its cell: the cell's centre unless a screen says otherwise.
    virtual lumen::Point listRowPosition() const {
        lumen::Size size = listCellSize();
        return lumen::Point(size.width / 2, size.height / 2);
    }

    lumen::Array* listArray() const { return list_.get(); }
    void setListArray(lumen::Array* list) { list_ = list; }
    lumen::TableView* tableView() const { return table_; }
    void reloadList() {
        if (table_ != nullptr) table_->reload();
    }

    // The table at the size of `tableNode`, its lower-left corner at the
    // origin of the node's bounding box, added to this screen.
    lumen::TableView* buildTableAt(lumen::Node* tableNode) {
        LM_GUARD(tableNode != nullptr && table_ == nullptr, table_);
        makeTable(tableNode)->setPosition(tableNode->bounds().origin);
        this->addChild(table_);
        table_->reload();
        return table_;
    }
    // The table in `tableNode`'s place: its size, position and anchor, added
    // to the node's parent (a node of this screen's own tree).
    lumen::TableView* buildTableInPlaceOf(lumen::Node* tableNode) {
        LM_GUARD(tableNode != nullptr && tableNode->parent() != nullptr && table_ == nullptr, table_);
        makeTable(tableNode)->setIgnoresAnchorForPosition(false);
        table_->setAnchor(tableNode->anchor());
        table_->setPosition(tableNode->position());
        tableNode->parent()->addChild(table_);
        table_->reload();
        return table_;
    }
    // The later screens' way: built hidden, then shown at `tableNode`'s
    // world position with its anchor once the screen's first timeline has
    // played (see showTableAt).
    lumen::TableView* buildHiddenTable(lumen::Node* tableNode) {
        buildTableAt(tableNode);
        if (table_ != nullptr) table_->setVisible(false);
        return table_;
    }
    void showTableAt(lumen::Node* tableNode) {
        LM_GUARD(tableNode != nullptr && table_ != nullptr);
        table_->setIgnoresAnchorForPosition(false);
        table_->setAnchor(tableNode->anchor());
        showTableKeepingAnchorAt(tableNode);
    }
    // Shown at `tableNode`'s world position, the table's own anchor rules kept.
    void showTableKeepingAnchorAt(lumen::Node* tableNode) {
        LM_GUARD(tableNode != nullptr && table_ != nullptr);
        lumen::Point world = tableNode->parent() != nullptr ? tableNode->parent()->toWorld(tableNode->position())
                                                            : tableNode->position();
        table_->setPosition(this->toLocal(world));
        table_->setVisible(true);
    }

    // A screen whose table waits hidden in the place of a node of its
    // layout names that node here: the table is built when the layout has
    // been read and shown there once a timeline has played.
    virtual lumen::Node* hiddenTableNode() const { return nullptr; }
    // Whether that table keeps its own anchor when shown (else it takes the node's).
    virtual bool keepsTableAnchor() const { return false; }
    void onNodeLoaded(lumen::Node*, lumen::NodeLoader*) override {
        if (lumen::Node* place = hiddenTableNode()) buildHiddenTable(place);
    }
    void onTimelineDone(const std::string&) override {
        lumen::Node* place = hiddenTableNode();
        if (place == nullptr || table_ == nullptr) return;
        if (keepsTableAnchor()) {
            showTableKeepingAnchorAt(place);
        } else {
            showTableAt(place);
        }
    }

    // --- the table's data source
    size_t numberOfCells(lumen::TableView*) override { return list_ ? list_->count() : 0; }
    lumen::Size cellSize(lumen::TableView*) override { return listCellSize(); }
    lumen::TableViewCell* cellAtIndex(lumen::TableView* table, size_t index) override {
        auto* cell = dynamic_cast<CustomTableViewCell*>(table->takeReusable());
        if (cell == nullptr) {
            cell = CustomTableViewCell::create();
            if (lumen::Node* row = createListRow()) {
                row->setPosition(listRowPosition());
                cell->addChild(row, 0, listRowTag());
            }
        }
        lumen::Node* row = cell->childByTag(listRowTag());
        if (row != nullptr && list_ && index < list_->count()) fillListRow(row, list_->at(index), index);
        return cell;
    }

protected:
    ~LayoutListScreen() override = default;

private:
    lumen::TableView* makeTable(lumen::Node* tableNode) {
        table_ = lumen::TableView::create(this, tableNode->contentSize());
        table_->setDelegate(this);
        return table_;
    }

    lumen::RefPtr<lumen::Array> list_;
    lumen::TableView* table_ = nullptr;  // in this screen's tree
};
