/*
 * Collects battle pushes and one battle-info reply for a page. init registers both callbacks and
 * schedules update, whose first call sends the query; the destructor undoes the registrations.
 */
#include "WarScene/WarSceneLayer.h"

#include "Logic/Push/BattPushLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "MsgObject/PushData.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/RequestManager.h"

bool WarSceneLayer::init() {
    if (!lumen::Layer::init()) return false;
    push_logic_ = BattPushLogic::create();
    // The member is a raw pointer, so this reference is what keeps the receiver alive until the
    // destructor lets it go.
    push_logic_->retain();
    push_logic_->addTargetWithActionFor(this, sinvocation_selector(WarSceneLayer::push_callback));
    QueryActionManage::shareManager()->register_target_query_battle_info(
        this, sinvocation_selector(WarSceneLayer::process_battle_info));
    schedule(timer_selector(WarSceneLayer::update));
    return true;
}

WarSceneLayer::~WarSceneLayer() {
    RequestManager::removeTargetEverywhere(this);
    // The pointer is still null when the base init failed and nothing was registered.
    if (push_logic_ != nullptr) push_logic_->releaseLogic();
}

void WarSceneLayer::update(float) {
    // The info is asked for once; its reply comes to process_battle_info.
    if (info_asked_) return;
    // The update stays scheduled, so this flag is what stops a query on each later frame. The
    // battle id has to be set before the first update, as that call sends whatever battle_id_
    // holds.
    info_asked_ = true;
    QueryActionManage::shareManager()->query_send_logic_battle_info(battle_id_);
}

void WarSceneLayer::use_union_skill() {
    ActionManage::shareManager()->action_send_logic_battle_begin_launch_skill(battle_id_);
}

void WarSceneLayer::push_callback(lumen::Ref*, lumen::Ref* object) {
    auto* push = dynamic_cast<PushData*>(object);
    if (push == nullptr) return;
    const int kind = push->get_ret_type();
    if (kind == kBattleAction || kind == kBattleResult || kind == kStageResult) records_.emplace_back(push);
}

void WarSceneLayer::process_battle_info(lumen::Ref*, lumen::Ref* object) {
    auto* result = dynamic_cast<BaseReusltData*>(object);
    // A refused or foreign reply leaves the text of an earlier good one in place.
    if (result == nullptr || result->get_reuslt_ret() != 0) return;
    battle_info_ = result->get_reuslt_data();
}
