/*
 * Asks IndianaLogic for the ranking on entering the stage and turns each answering notification
 * into list rows. The notification's object is the list itself: upload_value passes it to
 * showList, and the rows are then made and filled through createListRow and fillListRow.
 */
#include "GameScene/CenterLayer/BattlePassLevelRankLayer.h"

#include "GameScene/CenterLayer/BattlePassLevelRankCell.h"
#include "Logic/IndianaLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"

namespace {

const ObservedNotification kObserved[] = {
    {BATTLE_PASS_LEVEL_RANK_NOTIFICATION, notification_selector(BattlePassLevelRankLayer::upload_value)},
};

}  // namespace

BattlePassLevelRankLayer::~BattlePassLevelRankLayer() = default;

// An object that is not an array casts to null, which showList replaces with an empty list.
void BattlePassLevelRankLayer::upload_value(lumen::Ref* object) { showList(dynamic_cast<lumen::Array*>(object)); }

lumen::Node* BattlePassLevelRankLayer::createListRow() {
    return BattlePassLevelRankCell::createCCBNodeAndAnmitionmanage(BattlePassLevelRankCell::kFile,
                                                                   BattlePassLevelRankCell::kFile);
}

void BattlePassLevelRankLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<BattlePassLevelRankCell*>(node);
    if (row == nullptr) return;
    row->set_battle_pass_level_rank_list(lumen::as<battle_pass_level_rank_pObject>(element));
    row->upload_value();
}

void BattlePassLevelRankLayer::onEnter() {
    BattlePassListPopup::onEnter();
    // Observing starts before the query, so even a reply posted during the call is heard.
    observeAll(this, kObserved);
    IndianaLogic::share()->query_battle_pass_level_rank_list();
}

void BattlePassLevelRankLayer::onExit() {
    stopObservingAll(this, kObserved);
    BattlePassListPopup::onExit();
}
