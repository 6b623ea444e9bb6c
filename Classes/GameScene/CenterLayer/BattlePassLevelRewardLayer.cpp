/*
 * Fills the popup with the rewarded floors that IndianaLogic returns directly, so no notification
 * is observed and the rows are requested as soon as the popup enters the stage.
 */
#include "GameScene/CenterLayer/BattlePassLevelRewardLayer.h"

#include "GameScene/CenterLayer/BattlePassRewardCell.h"
#include "Logic/IndianaLogic.h"

BattlePassLevelRewardLayer::~BattlePassLevelRewardLayer() = default;

void BattlePassLevelRewardLayer::upload_value() { showList(IndianaLogic::share()->get_battle_reward_list()); }

// The width follows the layout's table node, so rows fit whatever list area the layout gives;
// without that node it is 0. The height is fixed.
lumen::Size BattlePassLevelRewardLayer::listCellSize() const {
    lumen::Node* place = tableNode();
    return lumen::Size(place != nullptr ? place->contentSize().width : 0, kCellHeight);
}

lumen::Node* BattlePassLevelRewardLayer::createListRow() {
    return BattlePassRewardCell::createCCBNodeAndAnmitionmanage(BattlePassRewardCell::kFile,
                                                                BattlePassRewardCell::kFile);
}

void BattlePassLevelRewardLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<BattlePassRewardCell*>(node);
    if (row == nullptr) return;
    row->set_battle_pass_level_object(lumen::as<battle_pass_levelObject>(element));
    row->upload_value();
}

void BattlePassLevelRewardLayer::onEnter() {
    BattlePassListPopup::onEnter();
    upload_value();
}
