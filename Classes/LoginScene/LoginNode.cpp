/*
 * Takes the player from a press of the login button to the login request, in steps joined by
 * notifications. The press starts the channel's sign-in, its success opens a connection to the
 * server in address_, and a non-zero connection status sends the login with the channel's sign-in
 * type and ticket. No step waits for the next, so each one checks again what it needs. The
 * connection status is observed while the panel is on stage, the sign-in results only from a first
 * press until a failure or the panel's exit.
 */
#include "LoginScene/LoginNode.h"

#include "Alert/AlertOneButtonNode.h"
#include "GameData/StringConfig.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/NinePatch.h"
#include "platform_info.h"

namespace {

// Null when no engine is current; the callers then skip their registration or post.
lumen::NotificationCenter* notifications() {
    lumen::Engine* engine = lumen::Engine::current();
    return engine != nullptr ? &engine->notifications() : nullptr;
}

void hide(lumen::Node* node) {
    if (node != nullptr) node->setVisible(false);
}

}  // namespace

bool LoginNode::init() {
    if (!lumen::Node::init()) return false;
    lumen::Engine* engine = lumen::Engine::current();
    // The result is kept so that the destructor unloads the sheet only when this panel did load
    // it.
    sheet_loaded_ = engine != nullptr && engine->frames().loadSheet(kSheet);
    return true;
}

LoginNode::~LoginNode() {
    if (!sheet_loaded_) return;
    if (lumen::Engine* engine = lumen::Engine::current()) engine->frames().unloadSheet(kSheet);
}

bool LoginNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("service_name", lumen::Label, service_name);
    LAYOUT_MEMBER("accountBtn", lumen::Button, accountBtn);
    LAYOUT_MEMBER("pwdBtn", lumen::Button, pwdBtn);
    LAYOUT_MEMBER("_login_btn", lumen::Button, _login_btn);
    LAYOUT_MEMBER("_sprite_label_account", lumen::Sprite, _sprite_label_account);
    LAYOUT_MEMBER("_sprite_label_pwd", lumen::Sprite, _sprite_label_pwd);
    return true;
}

lumen::SEL_Control LoginNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("onSelectServiceClick", LoginNode::onSelectServiceClick);
    LAYOUT_HANDLER("onLoginClick", LoginNode::onLoginClick);
    LAYOUT_HANDLER("onOpenAccountInput", LoginNode::onOpenAccountInput);
    LAYOUT_HANDLER("onOpenPwdInput", LoginNode::onOpenPwdInput);
    LAYOUT_HANDLER("onRegisterClick", LoginNode::onRegisterClick);
    return nullptr;
}

void LoginNode::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // The boxes are made at this point because they copy the size, position and parent of buttons
    // that assignMember() has to have filled in before.
    account_box_ = boxInPlaceOf(accountBtn.get(), kAccountKey);
    password_box_ = boxInPlaceOf(pwdBtn.get(), kPasswordKey);
    if (password_box_) password_box_->setPassword(true);
}

lumen::EditBox* LoginNode::boxInPlaceOf(lumen::Button* button, const char* key) {
    // The box becomes a sibling of its button, so a button that is missing or has no parent gives
    // no box. The field then stays null, which hide() and the check on the password box allow for.
    if (button == nullptr || button->parent() == nullptr) return nullptr;
    lumen::EditBox* box =
        lumen::EditBox::create(button->contentSize(), lumen::NinePatch::createWithFrameName(kBoxFrame));
    if (box == nullptr) return nullptr;
    box->setPosition(button->position());
    if (lumen::Engine* engine = lumen::Engine::current()) box->setText(engine->userDefaults().getString(key));
    button->parent()->addChild(box);
    return box;
}

void LoginNode::onEnter() {
    LayoutNode::onEnter();
    if (lumen::NotificationCenter* center = notifications()) {
        center->addObserver(this, notification_selector(LoginNode::serviceConnectionRecv), SERVICE_CONNECTION_STATUS);
    }
    // Run on each entry, so the boxes built from the layout are hidden again whenever the panel
    // comes on stage.
    update_info();
}

void LoginNode::onExit() {
    if (lumen::NotificationCenter* center = notifications()) {
        center->removeObserver(this, SERVICE_CONNECTION_STATUS);
        // Leaving while a sign-in is still pending drops its observers too, so a late answer does
        // not start a connect from a panel that is off stage.
        observeSignIn(false);
    }
    LayoutNode::onExit();
}

void LoginNode::update_info() {
    // The account and password are the channel's: the panel shows neither.
    hide(account_box_.get());
    hide(password_box_.get());
    hide(accountBtn.get());
    hide(pwdBtn.get());
    hide(_sprite_label_account.get());
    hide(_sprite_label_pwd.get());
}

void LoginNode::updateServiceInfo(service_address_object* entry) {
    // The entry is held by a counted reference, so it outlives a reload of the server list. A null
    // entry empties the name and makes hasServer() fail.
    address_ = entry;
    if (service_name) service_name->setString(entry != nullptr ? entry->get_service_name() : std::string());
}

void LoginNode::onSelectServiceClick(lumen::Ref*, unsigned) {
    if (lumen::NotificationCenter* center = notifications()) center->post(ON_SELECT_CLICK);
}

// Adds or removes both sign-in observers together, so that success and failure are listened for as
// a pair.
void LoginNode::observeSignIn(bool on) {
    lumen::NotificationCenter* center = notifications();
    if (center == nullptr) return;
    if (on) {
        center->addObserver(this, notification_selector(LoginNode::platform_login_ok), PLATFORM_INFO_PLATFORM_LOGIN_OK);
        center->addObserver(this, notification_selector(LoginNode::platform_login_failed),
                            PLATFORM_INFO_PLATFORM_LOGIN_FAIELD);
    } else {
        center->removeObserver(this, PLATFORM_INFO_PLATFORM_LOGIN_OK);
        center->removeObserver(this, PLATFORM_INFO_PLATFORM_LOGIN_FAIELD);
    }
}

bool LoginNode::hasServer() const {
    if (address_) return true;
    AlertOneButtonNode::alertMessage("", StringConfig::shareConfig()->getString(kNoServerText), "")->show();
    return false;
}

void LoginNode::onLoginClick(lumen::Ref*, unsigned) {
    if (!hasServer()) return;
    // Guards against registering the same observers twice: two presses in a row register once but
    // start the channel's sign-in twice. Registration comes before the sign-in call, so an answer
    // given during that call is not missed.
    if (first_press_) {
        observeSignIn(true);
        first_press_ = false;
    }
    // Every press goes through the channel's account check, signed in or not.
    platform_info::shared()->begin_platform_login();
}

void LoginNode::platform_login_ok(lumen::Ref*) { on_login_click_real(); }

void LoginNode::platform_login_failed(lumen::Ref*) {
    // The channel opens its sign-in again by itself; the next press
    // registers anew.
    observeSignIn(false);
    // Goes with the removal above: the flag has to be true whenever the observers are gone after a
    // failure, or the next press would start a sign-in nobody listens to.
    first_press_ = true;
}

void LoginNode::on_login_click_real() {
    // The success notification alone is not enough: the channel's own state decides. When it says
    // not signed in, the sign-in starts over and the connect waits for the next success.
    if (!platform_info::shared()->get_is_login()) {
        platform_info::shared()->begin_platform_login();
        return;
    }
    CFSocketConnectLog* logic = CFSocketConnectLog::CreateNew();
    // The flag is raised below once a connect has been asked for. A second success arriving
    // meanwhile, say after a double press, ends in the alert and opens no second connection.
    if (logic->GetConnecting()) {
        AlertOneButtonNode::alertMessage(kConnectingText, kConnectingText, "")->show();
        return;
    }
    // Asked again although the press already checked: the sign-in takes place in between, and
    // updateServiceInfo() may have changed the entry by then.
    if (!hasServer()) return;
    SocketManager::getInstance()->connectionIPAndPort(address_->get_service_address(), address_->get_service_port());
    logic->SetConnecting(true);
}

void LoginNode::serviceConnectionRecv(lumen::Ref* object) {
    auto* status = lumen::as<lumen::Integer>(object);
    // A missing object or one that is not a boxed integer counts as not connected, just like the
    // value 0; any other value, negative ones included, counts as connected.
    const bool connected = status != nullptr && status->value() != 0;
    lumen::logDebug("LOGIN REQUEST result:%d", connected ? 1 : 0);
    if (!connected) return;  // the logic service shows why
    platform_info* channel = platform_info::shared();
    // The ticket is the player's key to the account: only its length is logged.
    lumen::logDebug("LOGIN REQUEST type:%d, ticket:%zu characters", channel->get_login_type(),
                    channel->get_sid().size());
    // The name and password are the same constants for every player; what differs is the sign-in
    // type and ticket, read from the channel at this moment. The reply goes to
    // LoginLayer::onProcessForLogin().
    ActionManage::shareManager()->action_send_logic_login(kAccountName, kPassword, channel->get_login_type(),
                                                          channel->get_sid());
}
