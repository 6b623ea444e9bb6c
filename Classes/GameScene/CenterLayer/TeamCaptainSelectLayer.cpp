/*
 * Sends the captain request for the card of the row picked and waits for the reply, which either
 * shows an alert or closes the picker. The row's notification and the reply's target are both
 * registered in onEnter and both dropped in onExit.
 */
#include "GameScene/CenterLayer/TeamCaptainSelectLayer.h"

#include "Logic/LogicHandlerTable.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"
#include "Protocol/RequestManager.h"
#include "engine/core/Engine.h"

TeamCaptainSelectLayer::~TeamCaptainSelectLayer() = default;

void TeamCaptainSelectLayer::on_select_click(lumen::Ref* object) {
    card_pObject* card = rowCard(object);
    if (card != nullptr) ActionManage::shareManager()->action_send_logic_set_team_leader(card->get_id());
}

// An answer that holds no reply object changes nothing; result 0 is success, and any other value
// goes to the alert and leaves the picker open for another pick.
void TeamCaptainSelectLayer::process_set_team_leader(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr) return;
    if (reply->get_reuslt_ret() != 0) {
        logic::showError(reply->get_reuslt_ret(), LogicError::alert);
        return;
    }
    close();
}

void TeamCaptainSelectLayer::onEnter() {
    TeamPickerLayer::onEnter();
    ActionManage::shareManager()->register_target_action_set_team_leader(
        this, sinvocation_selector(TeamCaptainSelectLayer::process_set_team_leader));
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(TeamCaptainSelectLayer::on_select_click), TEAMSELECTCELL_ON_SELECT_CLICK);
}

void TeamCaptainSelectLayer::onExit() {
    // Only the observer's removal goes through the engine, so it alone is skipped when the engine
    // is gone; the request target is dropped either way.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, TEAMSELECTCELL_ON_SELECT_CLICK);
    }
    // Leaving the stage (also at the game's end) never builds the request
    // managers again.
    RequestManager::removeTargetEverywhere(this);
    TeamPickerLayer::onExit();
}
