#include "LoginScene/LoadingNetMsgLayer.h"

#include <functional>

#include "GameData/CardConfig.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "Logic/CardLogic.h"
#include "Logic/LogicHandlerTable.h"
#include "MainScene.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "Protocol/QueryActionManage.h"
#include "Util/VisibleRect.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "engine/base/Guard.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"

namespace {

// The replies this screen listens to while it shows, by reply key.
struct LoadingReply {
    const char* key;
    SEL_SInvocation handler;
};
const LoadingReply kReplies[] = {
    {KIND_KEY(QUERY_ROLE_INFO), sinvocation_selector(LoadingNetMsgLayer::process_query_card_info)},
    {KIND_KEY(QUERY_ROLE_CARD_LIST), sinvocation_selector(LoadingNetMsgLayer::process_query_role_card_list)},
    {KIND_KEY(QUERY_CARD_TEAM_LIST), sinvocation_selector(LoadingNetMsgLayer::process_query_role_card_team_list)},
    {KIND_KEY(QUERY_ROLE_ITEM_LIST), sinvocation_selector(LoadingNetMsgLayer::process_query_role_item_list)},
    {KIND_KEY(QUERY_ROLE_DETAIL), sinvocation_selector(LoadingNetMsgLayer::process_query_role_detail)},
    {KIND_KEY(QUERY_EQUIP_ID_ARRAY), sinvocation_selector(LoadingNetMsgLayer::process_query_equip_id_array)},
    {KIND_KEY(QUERY_ROLE_IN_BATTLE), sinvocation_selector(LoadingNetMsgLayer::process_query_in_battle)},
    {KIND_KEY(QUERY_ROLE_CARD_LIST_IDS), sinvocation_selector(LoadingNetMsgLayer::process_query_card_details)},
};

QueryActionManage* queries() { return QueryActionManage::shareManager(); }

// The id list a reply's result step made (null when it made none).
lumen::Array* idListOf(lumen::Ref* result) {
    auto* reply = lumen::as<BaseReusltData>(result);
    return reply != nullptr ? lumen::as<lumen::Array>(reply->get_reuslt_data_object()) : nullptr;
}

// Hands `send` the ids in consecutive batches of `size`, in list order:
// the last holds what is left, and there is no empty batch. The number of
// batches handed.
int sendInBatches(lumen::Array* ids, unsigned size, const std::function<void(lumen::Array*)>& send) {
    if (ids == nullptr) return 0;
    int batches = 0;
    for (size_t from = 0; from < ids->count(); from += size) {
        lumen::Array* batch = lumen::Array::create();
        for (size_t at = from; at < ids->count() && at < from + size; ++at) batch->append(ids->at(at));
        send(batch);
        ++batches;
    }
    return batches;
}

}  // namespace

bool LoadingNetMsgLayer::init() {
    if (!lumen::Layer::init()) return false;
    lumen::Label* label = lumen::Label::create(kLabelText, kLabelFont, kLabelSize);
    label->setPosition(VisibleRect::center());
    addChild(label, 0, kLabelTag);
    // Both tables are read while the player looks at the label, not on the first page.
    CardConfig::shareConfig();
    StringConfig::shareConfig();
    return true;
}

void LoadingNetMsgLayer::onEnter() {
    lumen::Layer::onEnter();
    QueryActionManage* manager = queries();
    for (const LoadingReply& reply : kReplies) manager->addTargetActionWithForKeyName(reply.key, this, reply.handler);
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(LoadingNetMsgLayer::process_query_card_list_ids),
        CARDLOGIC_QUERY_CARD_LIST_IDS_NOTIFICATION);
    expected_replies_ = kLoadingReplies;
    manager->query_send_logic_role_item_list();
    manager->query_send_logic_role_info();
    manager->query_send_logic_role_card_list();
    manager->query_send_logic_card_team_list();
    manager->query_send_logic_role_detail();
    manager->query_equip_id_array();
}

void LoadingNetMsgLayer::onExit() {
    // Every reply key it listens to, the equipment-id one included (the
    // manager has no un-register operation of its own for that kind).
    RequestManager::removeTargetEverywhere(this);
    lumen::Engine::current()->notifications().removeObserver(this, CARDLOGIC_QUERY_CARD_LIST_IDS_NOTIFICATION);
    lumen::Layer::onExit();
}

void LoadingNetMsgLayer::process_query_card_info(lumen::Ref*, lumen::Ref*) { countReply(); }

void LoadingNetMsgLayer::process_query_role_card_list(lumen::Ref*, lumen::Ref* result) {
    set_card_list(idListOf(result));
    countReply();
}

void LoadingNetMsgLayer::process_query_role_card_team_list(lumen::Ref*, lumen::Ref*) { countReply(); }

void LoadingNetMsgLayer::process_query_role_item_list(lumen::Ref*, lumen::Ref*) { countReply(); }

void LoadingNetMsgLayer::process_query_role_detail(lumen::Ref*, lumen::Ref*) { countReply(); }

void LoadingNetMsgLayer::process_query_equip_id_array(lumen::Ref*, lumen::Ref* result) {
    set_equip_list(idListOf(result));
    countReply();
}

void LoadingNetMsgLayer::process_query_in_battle(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr) return;
    if (reply->get_reuslt_ret() != 0) {
        logic::showError(reply->get_reuslt_ret(), LogicError::alert);
        return;
    }
    auto* battle = lumen::as<lumen::Integer>(reply->get_reuslt_data_object());
    if (battle == nullptr || battle->value() == 0) {
        showGame();
        return;
    }
    MainScene* root = MainScene::shareScene();
    LM_GUARD(root != nullptr);
    BattlefieldSceneLayer* scene = BattlefieldSceneLayer::create();
    if (scene == nullptr) {
        lumen::logError("LoadingNetMsgLayer: the page of battle %d cannot be built", battle->value());
        return;
    }
    scene->set_battle_id(battle->value());
    root->replayerLayer(scene);
}

void LoadingNetMsgLayer::countReply() {
    reply_count_ += 1.0f;
    upload_value();
}

void LoadingNetMsgLayer::upload_value() {
    // Only the sixth reply: a reply that comes again later asks for nothing more.
    if (reply_count_ != expected_replies_) return;
    card_batches_sent_ = sendInBatches(card_list_.get(), kBatchSize,
                                       [](lumen::Array* batch) { CardLogic::share()->query_card_list_ids(batch); });
    load_equip();
    // No card to wait for.
    if (card_batches_sent_ == 0) showGame();
}

void LoadingNetMsgLayer::load_equip() {
    sendInBatches(equip_list_.get(), kBatchSize,
                  [](lumen::Array* batch) { queries()->query_equip_list_in_array(batch); });
}

void LoadingNetMsgLayer::process_query_card_list_ids(lumen::Ref*) {
    // The later batches are merged into the player state all the same.
    showGame();
}

void LoadingNetMsgLayer::process_query_card_details(lumen::Ref*, lumen::Ref*) {
    // A batch that succeeded tells the card logic's notification; when none
    // did, the last answer lets the player in.
    if (++card_batches_answered_ == card_batches_sent_) showGame();
}

void LoadingNetMsgLayer::showGame() {
    MainScene* root = MainScene::shareScene();
    LM_GUARD(root != nullptr);
    root->replayerLayer(GameLayer::create());
}
