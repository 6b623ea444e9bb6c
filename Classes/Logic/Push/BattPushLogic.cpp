/*
 * Push text is checked to be a JSON object, turned into a PushData, merged into CoreData and
 * handed to the one stored callback. The object joins the SocketManager push list in init, so an
 * owner has to end it with releaseLogic, not with a bare release. No callback runs for text that
 * fails the check.
 */
#include "Logic/Push/BattPushLogic.h"

#include <json/value.h>

#include "GameData/CoreData.h"
#include "MsgObject/PushData.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "engine/platform/Log.h"

BattPushLogic* BattPushLogic::create() {
    auto* receiver = lumen::make<BattPushLogic>();
    receiver->init();
    return receiver;
}

void BattPushLogic::init() { SocketManager::getInstance()->registerPushNotification(this); }

void BattPushLogic::addTargetWithActionFor(lumen::Ref* target, SEL_SInvocation handler) {
    if (callback_ != nullptr) {
        lumen::logCheck(__FILE__, __func__, __LINE__);
        lumen::logError("已经添加过了addTargetWithActionFor");
    }
    callback_ = SInvocation::create(target, handler);
}

void BattPushLogic::Process(const char* text) {
    // Without a live target the push is not this receiver's to apply.
    if (callback_ == nullptr || callback_->target() == nullptr) return;
    Json::Value root;
    if (text == nullptr || !NodexJson::parse(text, root) || !root.isObject()) {
        lumen::logError("push dropped: not a JSON object");
        return;
    }
    lumen::RefPtr<SInvocation> callback = callback_;  // the target may replace itself
    PushData* push = PushData::createWithJson(text);
    // The state is upgraded before the callback runs, so the target can read CoreData with the
    // push already applied.
    CoreData::shareCoreData()->upgrade_data(push->get_ret_data());
    callback->invok(this, push);
}

void BattPushLogic::releaseLogic() {
    SocketManager::getInstance()->removePushNotification(this);
    release();
}
