/*
 * Shows a list of mails fetched through the friends logic. Entering the page or pressing a tab
 * sends a query; when the notification of the answer arrives, upload_table_list_value() takes the
 * list from the logic and reloads, with rows made by createListRow() and filled by fillListRow().
 * The page observes that notification from onEnter() to onExit(), so an answer that comes while it
 * is off the stage does not reload it.
 */
#include "GameScene/CenterLayer/MailLayer.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/FriendsLayer.h"
#include "GameScene/CenterLayer/MailCell.h"
#include "GameScene/CenterLayer/MailKinds.h"
#include "Logic/FriendsLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"

namespace {

const ObservedNotification kObserved[] = {
    {QUERY_MAIL_LIST_NOTIFICATION, notification_selector(MailLayer::upload_table_list_value)},
};

}  // namespace

MailLayer::~MailLayer() = default;

bool MailLayer::init() {
    if (!LayoutListScreen::init()) return false;
    // Gives the list an empty array to work from until the first answer arrives.
    setListArray(lumen::Array::create());
    return true;
}

void MailLayer::upload_table_list_value(lumen::Ref*) {
    lumen::Array* mails = FriendsLogic::share()->get_mail_list();
    // A null list becomes an empty one, so the mails shown before are cleared instead of left
    // standing.
    set_table_list(mails != nullptr ? mails : lumen::Array::create());
    reloadList();
}

void MailLayer::showKind(int kind) {
    // Set before the query, which reads the page back through get_curr_page().
    set_curr_page(kFirstPage);
    FriendsLogic::share()->query_mail_list(get_curr_page(), kind);
}

void MailLayer::on_mail_all_click(lumen::Ref*, unsigned) { showKind(mail_kinds::kAll); }
void MailLayer::on_mail_rob_click(lumen::Ref*, unsigned) { showKind(mail_kinds::kRob); }
void MailLayer::on_mail_friends_click(lumen::Ref*, unsigned) { showKind(mail_kinds::kFriends); }
void MailLayer::on_mail_system_click(lumen::Ref*, unsigned) { showKind(mail_kinds::kSystem); }

void MailLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(FriendsLayer::createCCBNodeAndAnmitionmanage("FriendsLayer", "FriendsLayer"), kFriendsPageZ);
}

lumen::Node* MailLayer::createListRow() {
    return MailCell::createCCBNodeAndAnmitionmanage(MailCell::kFile, MailCell::kFile);
}

void MailLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<MailCell*>(node);
    if (row == nullptr) return;
    // The mail is stored first because upload_value() draws whatever the row holds.
    row->set_mail_object(lumen::as<mail_list_request_pObject>(element));
    row->upload_value();
}

bool MailLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

lumen::SEL_Control MailLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_mail_all_click", MailLayer::on_mail_all_click);
    LAYOUT_HANDLER("on_mail_rob_click", MailLayer::on_mail_rob_click);
    LAYOUT_HANDLER("on_mail_friends_click", MailLayer::on_mail_friends_click);
    LAYOUT_HANDLER("on_mail_system_click", MailLayer::on_mail_system_click);
    LAYOUT_HANDLER("on_back_click", MailLayer::on_back_click);
    return nullptr;
}

void MailLayer::onEnter() {
    LayoutListScreen::onEnter();
    // Observing starts before the query goes out, so its answer cannot arrive unheard.
    observeAll(this, kObserved);
    FriendsLogic::share()->query_mail_list(get_curr_page(), mail_kinds::kAll);
}

void MailLayer::onExit() {
    stopObservingAll(this, kObserved);
    LayoutListScreen::onExit();
}
