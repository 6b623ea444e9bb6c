/*
 * Creates table view cells, which hold kNoIndex until setIndex is called.
 */
#include "engine/ui/TableViewCell.h"

namespace lumen {

TableViewCell* TableViewCell::create() { return createNode<TableViewCell>(); }

}  // namespace lumen
