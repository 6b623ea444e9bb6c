/*
 * Draws a chip reward on the item icon's layout, taking its picture and its tip from the chip row
 * that ItemLogic finds for id_.
 */
#include "WarScene/RewardPiece.h"

#include "GameScene/CenterLayer/PieceTip.h"
#include "Logic/ItemLogic.h"
#include "engine/platform/Log.h"

RewardPiece::~RewardPiece() = default;

void RewardPiece::upload_value() {
    if (id_ == 0) return;
    item_chipObject* row = ItemLogic::share()->get_item_chip_config(id_);
    showCountText(count_);
    lumen::logDebug("%d", id_);
    if (row != nullptr) showIconFrame(row->getitem_chip_image_file());
}

lumen::Node* RewardPiece::createTip() {
    PieceTip* tip = PieceTip::createCCBNodeAndAnmitionmanage("ItemTip", "ItemTip");
    if (tip != nullptr) tip->initWithData(ItemLogic::share()->get_item_chip_config(id_));
    return tip;
}

// These are the node names RewardItem binds too, since both classes are registered on the
// "RewardItem" layout; a node renamed there must be renamed in both lists.
bool RewardPiece::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("icon_sprite", lumen::Sprite, m_pIcon_);
    LAYOUT_MEMBER("m_pBtn", lumen::Button, m_pBtn_);
    LAYOUT_MEMBER("m_pCount", lumen::Label, m_pCount_);
    return true;
}
