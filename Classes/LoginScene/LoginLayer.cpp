/*
 * Builds the login screen and handles the three events that reach it: the wish to see the server
 * list, the id picked there, and the login reply. The server list is read first, because the panel
 * takes the server it shows from it, and the same list later feeds the popup. The handlers are
 * registered in onEnter and dropped in onExit, so they answer only while the screen is on stage. A
 * picked id is stored and shown on the panel; the login reply either replaces the whole screen or
 * ends the connection.
 */
#include "LoginScene/LoginLayer.h"

#include <json/value.h>

#include "BackgroundLayer.h"
#include "CreateArchives/CreateArchivesLayer.h"
#include "Logic/LogicHandlerTable.h"
#include "LoginScene/GameServiceListLayer.h"
#include "LoginScene/LoadingNetMsgLayer.h"
#include "LoginScene/LoginNode.h"
#include "LoginScene/check_version_test_node.h"
#include "MainScene.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PlaySoundEffect.h"
#include "Protocol/ActionManage.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "Util/FileUtil.h"
#include "Util/NodexJson.h"
#include "Util/VisibleRect.h"
#include "engine/base/Guard.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"

namespace {

// The share of the window's height at which the login panel stands.
constexpr float kPanelHeightShare = 0.3f;
constexpr const char* kServiceListLayout = "GameServiceListLayer";

}  // namespace

bool LoginLayer::init() {
    if (!lumen::Layer::init()) return false;
    PlaySoundEffect::playLoginBackgroundSound();
    lumen::Engine* engine = lumen::Engine::current();
    // With nothing stored the id is 0, which goes through the same lookup as a stored id: with
    // servers 1, 2 and 3 the panel starts on server 3, the last entry.
    const int savedId = engine != nullptr ? engine->userDefaults().getInteger(kServiceIdKey, 0) : 0;
    // Must run before the panel is filled below: checkServiceForId() answers null without a list,
    // and the panel would then show an empty name and refuse to connect.
    loadServiceList();

    if (BackgroundLayer* background =
            BackgroundLayer::createCCBNodeAndAnmitionmanage("BackgroundLayer", "BackgroundLayer")) {
        addChild(background);
    }
    if (LoginNode* panel = LoginNode::openCCBIFileNode("LoginNode", "LoginNode")) {
        panel->setPosition(VisibleRect::center().x, kPanelHeightShare * VisibleRect::getWinSize().height);
        // updateSelectService() finds the panel again by this tag, as no field keeps it.
        panel->setTag(kLoginNodeTag);
        panel->updateServiceInfo(checkServiceForId(savedId));
        addChild(panel);
    }
    // Building the popup starts the version check.
    if (check_version_test_node* popup = check_version_test_node::createCCBNodeAndAnmitionmanage()) {
        CFSocketConnectLog::CreateNew()->SetNotifier(popup);
        addChild(popup);
    }
    return true;
}

void LoginLayer::onEnter() {
    lumen::Layer::onEnter();
    ActionManage::shareManager()->register_target_action_login(this,
                                                               sinvocation_selector(LoginLayer::onProcessForLogin));
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    center.addObserver(this, notification_selector(LoginLayer::openSelectServiceList), ON_SELECT_CLICK);
    center.addObserver(this, notification_selector(LoginLayer::updateSelectService), SELECT_SERVICE_ID);
}

void LoginLayer::onExit() {
    // Without a current engine there is no notification centre to leave; the steps after this
    // block still run.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, ON_SELECT_CLICK);
        engine->notifications().removeObserver(this, SELECT_SERVICE_ID);
    }
    // The login reply is the screen's only registration; leaving the stage
    // never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    lumen::Layer::onExit();
}

void LoginLayer::loadServiceList() {
    // A new list replaces the old one before the file is read, so a missing file, unreadable JSON
    // or a root that is not an array leaves an empty list, never a null one.
    service_list_ = lumen::Array::create();
    Json::Value root;
    if (!NodexJson::parse(FileUtil::loadFileToPath(kServiceListFile), root) || !root.isArray()) return;
    for (const Json::Value& element : root) {
        // Only objects describe a server.
        if (!element.isObject()) continue;
        // The entry is built from text, so the parsed object is written back to compact JSON
        // first.
        service_list_->append(service_address_object::createWithJson(NodexJson::compactText(element)));
    }
}

service_address_object* LoginLayer::checkServiceForId(int id) const {
    if (!service_list_ || service_list_->count() == 0) return nullptr;
    for (lumen::Ref* item : *service_list_) {
        // The cast is unchecked: it holds because loadServiceList() is the only code that fills
        // the list, and it appends nothing but these entries.
        auto* entry = static_cast<service_address_object*>(item);
        if (entry->get_service_id() == id) return entry;
    }
    // An id no longer in the list still yields a server: with ids 4, 7 and 9, asking for 5 gives
    // the entry of 9. The caller cannot tell this from a match.
    return static_cast<service_address_object*>(service_list_->at(service_list_->count() - 1));
}

void LoginLayer::openSelectServiceList(lumen::Ref*) {
    GameServiceListLayer* popup =
        GameServiceListLayer::createCCBNodeAndAnmitionmanage(kServiceListLayout, kServiceListLayout);
    if (popup == nullptr) return;
    // The rows get their list before the popup joins the screen; an empty list is passed on as it
    // is.
    popup->reloadTableList(service_list_.get());
    addChild(popup);
}

void LoginLayer::updateSelectService(lumen::Ref* object) {
    auto* id = lumen::as<lumen::Integer>(object);
    LM_GUARD(id != nullptr);
    lumen::UserDefaults& store = lumen::Engine::current()->userDefaults();
    // The id is stored as it came, without a check against the list; the fallback to the last
    // entry happens only in the lookup for the panel.
    store.setInteger(kServiceIdKey, id->value());
    store.flush();
    if (auto* panel = dynamic_cast<LoginNode*>(childByTag(kLoginNodeTag))) {
        panel->updateServiceInfo(checkServiceForId(id->value()));
    }
}

void LoginLayer::onProcessForLogin(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr) return;
    const int code = reply->get_reuslt_ret();
    MainScene* scene = MainScene::shareScene();
    if (code == kLoginOk) {
        // The current screen is replaced here, so nothing of this layer should be used after the
        // call.
        if (scene != nullptr) scene->replayerLayer(LoadingNetMsgLayer::create());
    } else if (code == kLoginNoRole) {
        if (scene != nullptr) scene->replayerLayer(CreateArchivesLayer::create());
    } else {
        logic::showError(code, LogicError::alert);
        // LoginNode sends the login when a connection reports success, so another try after a
        // refusal has to begin with a new connection.
        SocketManager::getInstance()->disconnect_now();
    }
}
