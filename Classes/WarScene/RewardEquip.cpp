/*
 * Draws an equipment reward from its config row and builds an item tip from the same row, looked
 * up afresh by id when the tip is made.
 */
#include "WarScene/RewardEquip.h"

#include "GameData/equip_config.h"
#include "GameScene/CenterLayer/ItemTip.h"

RewardEquip::~RewardEquip() = default;

void RewardEquip::upload_value() {
    if (id_ == 0) return;
    // Shown before the lookup, so an id without a row still gets its count.
    showCountText(count_);
    if (equipObject* row = equip_config::shareConfig()->query_equip_by_type_id(id_)) {
        showIconFrame(row->getequip_equip_image());
    }
}

lumen::Node* RewardEquip::createTip() {
    ItemTip* tip = ItemTip::createCCBNodeAndAnmitionmanage("ItemTip", "ItemTip");
    if (tip != nullptr) tip->initWithEquipData(equip_config::shareConfig()->query_equip_by_type_id(id_));
    return tip;
}

bool RewardEquip::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    // These names must match those in the shared "RewardItem" layout.
    LAYOUT_MEMBER("icon_sprite", lumen::Sprite, m_pIcon_);
    LAYOUT_MEMBER("m_pBtn", lumen::Button, m_pBtn_);
    LAYOUT_MEMBER("m_pCount", lumen::Label, m_pCount_);
    return true;
}
