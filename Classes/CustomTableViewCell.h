#pragma once
#include "engine/ui/TableViewCell.h"

// The table cell of every list screen: it holds one layout-built row node
// (the screens add theirs under kListRowTag, where the newbie guide looks).
class CustomTableViewCell : public lumen::TableViewCell {
public:
    static CustomTableViewCell* create() { return lumen::createNode<CustomTableViewCell>(); }

    // Keeps the node as the row (the cell's children hold it) at z 0.
    void addCellNode(lumen::Node* node);
    lumen::Node* getCellNode() const { return row_; }

protected:
    ~CustomTableViewCell() override = default;

private:
    lumen::Node* row_ = nullptr;
};
