/*
 * Puts a row node into its cell, ignoring a null one.
 */
#include "CustomTableViewCell.h"

void CustomTableViewCell::addCellNode(lumen::Node* node) {
    if (node == nullptr) return;
    row_ = node;
    addChild(node, 0);
}
