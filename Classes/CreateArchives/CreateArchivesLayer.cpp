/*
 * Runs role creation in two steps, choosing a role and then a name, and sends both in one request.
 * Both step layers are built in init, with the name layer hidden until CREATE_SELECT_TO_NEXT
 * arrives; CREATE_NAME_DONE then triggers the request. on_recv_create shows an error or moves on
 * to the loading layer. card_type_ carries the choice from the first step to the request.
 */
#include "CreateArchives/CreateArchivesLayer.h"

#include <cstdlib>
#include <string>

#include "BackgroundLayer.h"
#include "CreateArchives/CreateNameLayer.h"
#include "CreateArchives/CreateSelectLayer.h"
#include "Logic/LogicHandlerTable.h"
#include "LoginScene/LoadingNetMsgLayer.h"
#include "MainScene.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"
#include "Util/TimeUtil.h"
#include "Util/ValueUtil.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"

bool CreateArchivesLayer::init() {
    if (!lumen::Layer::init()) return false;
    setTouchEnabled(true);
    lumen::srand48(TimeUtil::getNowTimeForSeconds());  // the names drawn differ from run to run
    if (BackgroundLayer* background =
            BackgroundLayer::createCCBNodeAndAnmitionmanage("BackgroundLayer", "BackgroundLayer"))
        addChild(background);
    if (CreateSelectLayer* select =
            CreateSelectLayer::createCCBNodeAndAnmitionmanage("CreateSelectLayer", "CreateSelectLayer")) {
        // selectLayer and nameLayer find these children again by tag, so no pointer is kept; a
        // layout that fails to load just leaves the lookup null.
        select->setTag(kSelectTag);
        addChild(select);
    }
    if (CreateNameLayer* name = CreateNameLayer::createCCBNodeAndAnmitionmanage("CreateNameLayer", "CreateNameLayer")) {
        name->setVisible(false);
        name->setTag(kNameTag);
        addChild(name);
    }
    return true;
}

void CreateArchivesLayer::onEnter() {
    lumen::Layer::onEnter();
    lumen::NotificationCenter& notifications = lumen::Engine::current()->notifications();
    // Registered on entering and removed in onExit, so notifications and replies are taken only
    // while the layer is on the stage.
    notifications.addObserver(this, notification_selector(CreateArchivesLayer::onSelectToNext), CREATE_SELECT_TO_NEXT);
    notifications.addObserver(this, notification_selector(CreateArchivesLayer::onNameDone), CREATE_NAME_DONE);
    ActionManage::shareManager()->register_target_action_create_role(
        this, sinvocation_selector(CreateArchivesLayer::on_recv_create));
}

void CreateArchivesLayer::onExit() {
    lumen::NotificationCenter& notifications = lumen::Engine::current()->notifications();
    notifications.removeObserver(this, CREATE_SELECT_TO_NEXT);
    notifications.removeObserver(this, CREATE_NAME_DONE);
    // Without making a manager again when the screen goes with the engine.
    RequestManager::removeTargetEverywhere(this);
    lumen::Layer::onExit();
}

CreateSelectLayer* CreateArchivesLayer::selectLayer() const {
    return dynamic_cast<CreateSelectLayer*>(childByTag(kSelectTag));
}

CreateNameLayer* CreateArchivesLayer::nameLayer() const { return dynamic_cast<CreateNameLayer*>(childByTag(kNameTag)); }

void CreateArchivesLayer::onTouchesBegan(const std::vector<lumen::Touch*>& touches) {
    if (!touches.empty()) touch_start_ = touches.front()->location();
}

void CreateArchivesLayer::onTouchesEnded(const std::vector<lumen::Touch*>& touches) {
    // Swipes matter only while a role is being chosen; name_step_ turns them off afterwards.
    if (touches.empty() || name_step_) return;
    const lumen::Point end = touches.front()->location();
    // The distance is measured in all directions, but the x values alone pick the way: from x 200
    // to 100 calls the last-image method, from 100 to 200 the next-image one.
    if (end.distance(touch_start_) < kSwipePoints) return;
    CreateSelectLayer* select = selectLayer();
    if (select == nullptr) return;
    if (end.x < touch_start_.x) {
        select->lastSelectSpriteImageChanage();
    } else {
        select->nextSelectSpriteImageChanage();
    }
}

void CreateArchivesLayer::onSelectToNext(lumen::Ref* object) {
    name_step_ = true;
    // The role arrives as decimal text: "3" becomes 3, and text without a leading number becomes
    // 0.
    card_type_ = static_cast<int>(std::strtol(ValueUtil::getStrForObject(object).c_str(), nullptr, 10));
    if (CreateNameLayer* name = nameLayer()) name->theOpen();
}

void CreateArchivesLayer::onNameDone(lumen::Ref* object) {
    ActionManage::shareManager()->action_send_logic_create_role(ValueUtil::getStrForObject(object), card_type_);
}

void CreateArchivesLayer::on_recv_create(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr) return;
    const int code = reply->get_reuslt_ret();
    // A non-zero code only shows the error and leaves this screen as it is.
    if (code != 0) {
        logic::showError(code, LogicError::alert);
        return;
    }
    if (MainScene* root = MainScene::shareScene()) root->replayerLayer(LoadingNetMsgLayer::create());
}
