/*
 * Ties the top list to IndianaLogic: entering the stage subscribes and sends the query, and the
 * notification that answers it makes upload_value pass the list kept there to showList, whose rows
 * are RankLevelCells.
 */
#include "GameScene/CenterLayer/RankLevelLayer.h"

#include "GameScene/CenterLayer/RankLevelCell.h"
#include "Logic/IndianaLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"

namespace {

const ObservedNotification kObserved[] = {
    {ARENA_TOP_NOTIFICATION, notification_selector(RankLevelLayer::upload_value)},
};

}  // namespace

RankLevelLayer::~RankLevelLayer() = default;

void RankLevelLayer::upload_value(lumen::Ref*) { showList(IndianaLogic::share()->get_arena_top_list()); }

lumen::Node* RankLevelLayer::createListRow() {
    return RankLevelCell::createCCBNodeAndAnmitionmanage(RankLevelCell::kFile, RankLevelCell::kFile);
}

void RankLevelLayer::fillListRow(lumen::Node* row, lumen::Ref* element, size_t) {
    RankLevelCell::fillRow(row, element);
}

void RankLevelLayer::onEnter() {
    BattlePassListPopup::onEnter();
    // Observing starts before the query goes out, so an answer posted at once still reaches
    // upload_value.
    observeAll(this, kObserved);
    IndianaLogic::share()->query_arena_top();
}

void RankLevelLayer::onExit() {
    stopObservingAll(this, kObserved);
    BattlePassListPopup::onExit();
}
