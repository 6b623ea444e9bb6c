/*
 * Looks an item reward up in the item table by id_: entering the stage draws its count and
 * picture, and a tap builds the tip from the same row.
 */
#include "WarScene/RewardItem.h"

#include "GameData/LoadConfig.h"
#include "GameScene/CenterLayer/ItemTip.h"

RewardItem::~RewardItem() = default;

void RewardItem::upload_value() {
    // Zero is a new icon's starting id; leaving here keeps the count and picture the layout came
    // with.
    if (id_ == 0) return;
    showCountText(count_);
    if (item_typeObject* row = LoadConfig::load_item_config(id_)) showIconFrame(row->getitem_type_image_file());
}

lumen::Node* RewardItem::createTip() {
    ItemTip* tip = ItemTip::createCCBNodeAndAnmitionmanage("ItemTip", "ItemTip");
    if (tip != nullptr) tip->initWithData(LoadConfig::load_item_config(id_));
    return tip;
}

bool RewardItem::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("icon_sprite", lumen::Sprite, m_pIcon_);
    LAYOUT_MEMBER("m_pBtn", lumen::Button, m_pBtn_);
    LAYOUT_MEMBER("m_pCount", lumen::Label, m_pCount_);
    return true;
}
