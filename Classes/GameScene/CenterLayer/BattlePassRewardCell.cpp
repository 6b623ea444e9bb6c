/*
 * Draws one floor's rewards by building a fresh icon for each slot that has something to give and
 * swapping it for the slot's former icon. The helpers itemIcon and diamondIcon answer null for an
 * empty reward, and showSlot takes that null as an order to clear the slot. The floor must be set
 * before upload_value is called.
 */
#include "GameScene/CenterLayer/BattlePassRewardCell.h"

#include "GameScene/CenterLayer/RewardOther.h"
#include "Util/NodexUtil.h"
#include "WarScene/RewardItem.h"

namespace {

constexpr const char* kItemFile = "RewardItem";
constexpr const char* kOtherFile = "RewardOther";

// An item icon with its count, letting drags through to the list; null
// for no item.
lumen::Node* itemIcon(int itemType, int count) {
    // Only the type decides: an item with a count of 0 still gets its icon, while diamonds are
    // judged by their count.
    if (itemType == 0) return nullptr;
    RewardItem* icon = RewardItem::createCCBNodeAndAnmitionmanage(kItemFile, kItemFile);
    if (icon == nullptr) return nullptr;
    icon->set_item_id(itemType);
    icon->set_item_cout(count);
    icon->showCount(true);
    icon->setSwallow(false);
    return icon;
}

// The diamond icon with its count; null for no diamonds.
lumen::Node* diamondIcon(int diamonds) {
    if (diamonds <= 0) return nullptr;
    RewardOther* icon = RewardOther::createCCBNodeAndAnmitionmanage(kOtherFile, kOtherFile);
    if (icon == nullptr) return nullptr;
    icon->setRewardType(kRewardTypeDrop);
    icon->set_type(BattlePassRewardCell::kDiamondKind);
    icon->set_count(diamonds);
    icon->showCount(true);
    return icon;
}

}  // namespace

BattlePassRewardCell::~BattlePassRewardCell() = default;

void BattlePassRewardCell::upload_value() {
    if (!level_) return;
    const battle_pass_levelObject& level = *level_;
    // Each slot goes through showSlot even when its icon is null, since that call is what removes
    // the former floor's icon.
    showSlot(0, itemIcon(level.getbattle_pass_level_award_itemtype1(), level.getbattle_pass_level_item1_count()));
    showSlot(1, itemIcon(level.getbattle_pass_level_award_itemtype2(), level.getbattle_pass_level_item2_count()));
    showSlot(2, itemIcon(level.getbattle_pass_level_award_itemtype3(), level.getbattle_pass_level_item3_count()));
    showSlot(kDiamondSlot, diamondIcon(level.getbattle_pass_level_award_diamond()));
    if (level_ttf_) level_ttf_->setString(NodexUtil::intValueToString(level.getbattle_pass_level_id()));
}

// A recycled row first drops the icon of its former floor, so that a slot
// the new floor leaves empty shows nothing.
void BattlePassRewardCell::showSlot(size_t slot, lumen::Node* icon) {
    lumen::Node* holder = item_type_node_[slot].get();
    if (holder == nullptr) return;
    // Slot 0 uses tag 1001 and the diamond slot 1004. Finding the old icon by tag leaves the
    // holder's other children alone.
    const int tag = kFirstSlotTag + static_cast<int>(slot);
    if (lumen::Node* former = holder->childByTag(tag)) former->detach(true);
    if (icon == nullptr) return;
    const lumen::Size area = holder->contentSize();
    // Half the holder's size is its middle: in a holder of 80 by 60 the icon is placed at (40,
    // 30).
    icon->setPosition(area.width / 2, area.height / 2);
    holder->addChild(icon, 0, tag);
}

bool BattlePassRewardCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("level_ttf", lumen::Label, level_ttf_);
    LAYOUT_MEMBER("item_type_node_1", lumen::Node, item_type_node_[0]);
    LAYOUT_MEMBER("item_type_node_2", lumen::Node, item_type_node_[1]);
    LAYOUT_MEMBER("item_type_node_3", lumen::Node, item_type_node_[2]);
    LAYOUT_MEMBER("item_type_node_4", lumen::Node, item_type_node_[3]);
    return true;
}
