/*
 * Lists the friends and turns a choice into a battle launch. Entering the stage starts observing
 * and asks FriendsLogic for the list; its notification brings upload_value, which hands the list
 * to the table. A row's posted account id and the refresh button both end in launch, which passes
 * the stage id and the account to IndianaLogic.
 */
#include "GameScene/CenterLayer/InvideInTeamLayer.h"

#include "GameScene/CenterLayer/InvideInTeamCell.h"
#include "Logic/FriendsLogic.h"
#include "Logic/IndianaLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "engine/base/Integer.h"

namespace {

// One table serves both observeAll and stopObservingAll, so a notification added here is also
// removed on exit.
const ObservedNotification kObserved[] = {
    {QUERY_BATTLE_COPY_INVIDE_IN_TEAM_NOTIFICATION, notification_selector(InvideInTeamLayer::upload_value)},
    {INVIDEINTEAMCELL_SELECT_CARD_ID_NOTIFICATION, notification_selector(InvideInTeamLayer::on_select_click)},
};

}  // namespace

InvideInTeamLayer::~InvideInTeamLayer() = default;

bool InvideInTeamLayer::init() {
    if (!LayoutListScreen::init()) return false;
    setListArray(lumen::Array::create());
    return true;
}

void InvideInTeamLayer::upload_value(lumen::Ref*) {
    lumen::Array* friends = FriendsLogic::share()->get_invide_in_team_list();
    // A missing list becomes an empty one, so the table reloads with no rows instead of keeping
    // the old friends.
    set_table_list(friends != nullptr ? friends : lumen::Array::create());
    reloadList();
}

void InvideInTeamLayer::on_select_click(lumen::Ref* object) {
    auto* account = lumen::as<lumen::Integer>(object);
    LM_GUARD(account != nullptr);
    launch(account->value());
}

void InvideInTeamLayer::on_refresh_click(lumen::Ref*, unsigned) { launch(0); }

void InvideInTeamLayer::on_close_click(lumen::Ref*, unsigned) { detach(true); }

// For any battle type but E_BATTLE_TYPE_COPY a press does nothing. Launching doesn't close the
// popup here; only the close button detaches it in this class.
void InvideInTeamLayer::launch(int account) {
    if (battle_type_ != E_BATTLE_TYPE_COPY) return;
    IndianaLogic::share()->action_battle_copy(battle_stage_id_, account);
}

lumen::Node* InvideInTeamLayer::createListRow() {
    return InvideInTeamCell::createCCBNodeAndAnmitionmanage(InvideInTeamCell::kFile, InvideInTeamCell::kFile);
}

// A row takes its friend before upload_value, which draws from the stored friend and not from an
// argument.
void InvideInTeamLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<InvideInTeamCell*>(node);
    if (row == nullptr) return;
    row->set_role_object(lumen::as<other_role_pObject>(element));
    row->upload_value();
}

bool InvideInTeamLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

lumen::SEL_Control InvideInTeamLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_refresh_click", InvideInTeamLayer::on_refresh_click);
    LAYOUT_HANDLER("on_close_click", InvideInTeamLayer::on_close_click);
    return nullptr;
}

// Observing comes before the query, so an answer posted while the query is still running would
// reach upload_value too.
void InvideInTeamLayer::onEnter() {
    LayoutListScreen::onEnter();
    observeAll(this, kObserved);
    FriendsLogic::share()->query_battle_copy_invide_in_team();
}

void InvideInTeamLayer::onExit() {
    stopObservingAll(this, kObserved);
    LayoutListScreen::onExit();
}
