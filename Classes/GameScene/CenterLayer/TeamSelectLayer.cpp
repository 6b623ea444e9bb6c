/*
 * Sends the tapped row's card to the card logic as a switch request, and closes the picker when
 * the switch notification comes back rather than at the tap.
 */
#include "GameScene/CenterLayer/TeamSelectLayer.h"

#include "Logic/CardLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "Util/CollectionsUtil.h"
#include "engine/core/Engine.h"

namespace {

const ObservedNotification kObserved[] = {
    {TEAMSELECTCELL_ON_SELECT_CLICK, notification_selector(TeamSelectLayer::on_select_callback)},
    {CARDLOGIC_SWITCH_CARD_ONE_BY_ONE_NOTIFICATION,
     notification_selector(TeamSelectLayer::process_switch_team_card_by_one_on_one)},
};

}  // namespace

TeamSelectLayer::~TeamSelectLayer() = default;

void TeamSelectLayer::sortRows(lumen::Array* rows) { CollectionsUtil::sortArray(rows, card_pObject::sort_team_job); }

void TeamSelectLayer::on_select_callback(lumen::Ref* object) {
    card_pObject* card = rowCard(object);
    if (card == nullptr) return;
    // Despite its name, curr_card_type_ carries a card id: the card panel passes its card_id_
    // here, and the default 0 names no card to replace.
    if (is_guard_) {
        CardLogic::share()->action_switch_team_card_one_by_one_for_guard(curr_card_type_, card->get_id());
    } else {
        CardLogic::share()->action_switch_team_card_one_by_one(curr_card_type_, card->get_id());
    }
}

void TeamSelectLayer::process_switch_team_card_by_one_on_one(lumen::Ref*) { close(); }

void TeamSelectLayer::onEnter() {
    TeamPickerLayer::onEnter();
    observeAll(this, kObserved);
}

void TeamSelectLayer::onExit() {
    // Mirrors onEnter in reverse: observing stops before the base class leaves the stage.
    stopObservingAll(this, kObserved);
    TeamPickerLayer::onExit();
}
