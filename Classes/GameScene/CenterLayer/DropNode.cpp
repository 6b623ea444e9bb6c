/*
 * Swaps the node's content for the icon of one drop, if its type is previewed.
 */
#include "GameScene/CenterLayer/DropNode.h"

#include "GameData/drop_objectObject.h"
#include "WarScene/DropRewardIcon.h"

namespace {

// The drop types the preview shows an icon for.
bool previewed(int dropType) {
    return dropType == DropRewardIcon::kCard || dropType == DropRewardIcon::kItem ||
           dropType == DropRewardIcon::kPiece || dropType == DropRewardIcon::kEquip;
}

}  // namespace

void DropNode::upload_value(drop_objectObject* drop) {
    // Clearing comes before the tests, so a rejected drop also removes the old icon.
    clearChildren();
    if (drop == nullptr || !previewed(drop->getdrop_object_drop_type())) return;
    if (lumen::Node* icon = DropRewardIcon::create(drop, false, tip_parent_.get())) addChild(icon);
}
