#include "WarScene/BattlefieldSceneLayer.h"

#include "GameLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/LogicHandlerTable.h"
#include "MainScene.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/RequestManager.h"
#include "Util/NodexUtil.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattleEndUpgrade.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleReturn.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kHomeFile = "HomePageLayer";

// What the battle page listens to besides what every battle scene does.
const BattleStageLayer::Observer kObservers[] = {
    {ROLE_INFO_UP_LEVEL, notification_selector(BattlefieldSceneLayer::battleLevelUp)},
    {battle_levelup_close, notification_selector(BattlefieldSceneLayer::battleLevelUpLayerClose)},
    {BATTLE_FIELD_CARD_DAMAGE_ANIMIATION_END,
     notification_selector(BattlefieldSceneLayer::on_battle_field_card_damage_animation_end)},
};

int64_t nowMillis() { return lumen::Engine::current()->elapsedMicros() / 1000; }

}  // namespace

bool BattlefieldSceneLayer::init() {
    battle_server_ = BattleServer::create();
    return BattleStageLayer::init();
}

// The queue goes with the scene, and its receiver leaves the push list.
BattlefieldSceneLayer::BattlefieldSceneLayer() = default;
BattlefieldSceneLayer::~BattlefieldSceneLayer() = default;

void BattlefieldSceneLayer::onEnter() {
    BattleStageLayer::onEnter();
    QueryActionManage::shareManager()->register_target_query_battle_info(
        this, sinvocation_selector(BattlefieldSceneLayer::process_battle_info));
    ActionManage::shareManager()->register_target_action_battle_launch_skill(
        this, sinvocation_selector(BattlefieldSceneLayer::process_battle_skill_launch));
}

void BattlefieldSceneLayer::onExit() {
    // Both reply registrations; leaving the stage (also at the game's end)
    // never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    BattleStageLayer::onExit();
}

const BattleStageLayer::Observer* BattlefieldSceneLayer::ownObservers(size_t* count) const {
    *count = sizeof(kObservers) / sizeof(kObservers[0]);
    return kObservers;
}

lumen::Array* BattlefieldSceneLayer::pushRecords() const { return battle_server_->get_push_reuslt_list(); }

void BattlefieldSceneLayer::queryBattleInfo() {
    QueryActionManage::shareManager()->query_send_logic_battle_info(battle_id_);
}

void BattlefieldSceneLayer::onStageCleared() {
    set_scene_state(BattlefieldSceneState_Waiting);
    queryBattleInfo();
}

void BattlefieldSceneLayer::actionStarting(BattlePushData* action) {
    lumen::logDebug("push action, n_n=%d", action->get_push_number());
}

void BattlefieldSceneLayer::actionStarted(BattlePushData* action) {
    action_running_ = true;
    last_action_ms_ = nowMillis();
    last_action_kind_ = action->get_battle_push_ty();
    last_action_skill_ = action->get_battle_push_skill_type();
}

bool BattlefieldSceneLayer::resultReady(BattleResultObject* result, lumen::Array* records) {
    lumen::logDebug("push result, n_n=%d", result->get_push_number());
    return records->count() == 1;
}

void BattlefieldSceneLayer::gameEndToReward(BattleResultObject*) { flyAward(0); }

void BattlefieldSceneLayer::showResultPanel() {
    lumen::Array* records = battle_server_->get_push_reuslt_list();
    if (records == nullptr || records->empty()) return;
    auto* result = lumen::as<BattleResultObject>(records->at(0));
    if (result != nullptr) battle_over_ = true;
    if (!level_up_gate_open_ || !battle_over_ || result == nullptr) return;
    const bool won = result->get_battle_result_rst() == BattleResultObject::kWon;
    BattleEnd* panel = createResultPanel(won);
    if (panel == nullptr) {
        // The reader logged it; the result goes rather than be read again every tick.
        records->removeAt(0);
        return;
    }
    if (init_) result->set_battle_node_id(init_->get_battle_node_id());
    battle_copy_nodeObject* node = init_ ? init_->get_bcn_config() : nullptr;
    switch (battle_type_) {
        case E_BATTLE_TYPE_COPY:
            // Without a node row the stars stay as laid out.
            if (won && node != nullptr) panel->setDifficult(node->getbattle_copy_node_difficulty_type());
            break;
        case E_BATTLE_TYPE_INDIANA:
        case E_BATTLE_TYPE_PASS_LEVEL: panel->setBattleEndType(battle_type_); break;
        case E_BATTLE_TYPE_WORLD_BOSS:
        case E_BATTLE_TYPE_ROAD_TO_VICTORY:
            panel->setBattleEndType(battle_type_);
            panel->setLabelNodeVisiable(false);
            break;
        default: break;
    }
    panel->set_result_object(result);
    addChild(panel, kPanelZ);
    records->removeAt(0);
}

void BattlefieldSceneLayer::process_battle_info(lumen::Ref*, lumen::Ref* object) {
    BaseReusltData* reply = logic::replyOf(object);
    if (reply == nullptr) return;
    if (reply->get_reuslt_ret() != 0) {
        // Nothing to play: say why and leave, rather than swallow every touch.
        logic::showError(reply->get_reuslt_ret(), LogicError::alert);
        returnHome();
        return;
    }
    readBattleBody(reply->get_reuslt_data());
    // An arena battle (or any other kind) keeps the type it has.
    switch (init_ ? init_->get_battle_type() : 0) {
        case E_BATTLE_TYPE_INDIANA:
        case E_BATTLE_TYPE_COPY:
        case E_BATTLE_TYPE_PASS_LEVEL:
        case E_BATTLE_TYPE_WORLD_BOSS:
        case E_BATTLE_TYPE_ROAD_TO_VICTORY: battle_type_ = static_cast<E_BattleType>(init_->get_battle_type()); break;
        default: break;
    }
}

void BattlefieldSceneLayer::process_battle_skill_launch(lumen::Ref*, lumen::Ref* object) {
    BaseReusltData* reply = logic::replyOf(object);
    if (reply == nullptr) return;
    if (reply->get_reuslt_ret() != 0) {
        logic::showError(reply->get_reuslt_ret(), LogicError::alert);
        return;
    }
    playUnionSkillAnimation();
}

void BattlefieldSceneLayer::on_use_union_skill(lumen::Ref*) {
    ActionManage::shareManager()->action_send_logic_battle_launch_skill(battle_id_, kUnionSkill);
}

// The touched panel ends the battle: it goes back to the page its kind of
// battle is launched from (by the description's type, not the scene's own:
// an arena battle goes back to the arena), and the scene goes.
void BattlefieldSceneLayer::on_click_lose_layer(lumen::Ref*) {
    const BattleReturn::Page back = BattleReturn::pageFor(init_.get());
    swapIn(back.layer, back.z);
}

void BattlefieldSceneLayer::battleLevelUp(lumen::Ref*) {
    level_up_gate_open_ = false;
    schedule(timer_selector(BattlefieldSceneLayer::loadLevelUpLayer), kLevelUpPollSeconds);
}

void BattlefieldSceneLayer::battleLevelUpLayerClose(lumen::Ref*) { level_up_gate_open_ = true; }

void BattlefieldSceneLayer::on_battle_field_card_damage_animation_end(lumen::Ref*) {
    lumen::logDebug("action end!!!!! type(%d), skill(%d), time(%d)", last_action_kind_, last_action_skill_,
                    static_cast<int>(nowMillis() - last_action_ms_));
    action_running_ = false;
}

void BattlefieldSceneLayer::loadLevelUpLayer(float) {
    if (!battle_over_) return;
    unschedule(timer_selector(BattlefieldSceneLayer::loadLevelUpLayer));
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    BattleEndUpgrade* popup =
        BattleEndUpgrade::createCCBNodeAndAnmitionmanage(BattleEndUpgrade::kFile, BattleEndUpgrade::kFile);
    if (popup == nullptr) return;  // the reader logged it
    game->addChild(popup, kLevelUpZ);
}

void BattlefieldSceneLayer::returnHome() {
    swapIn(HomePageLayer::createCCBNodeAndAnmitionmanage(kHomeFile, kHomeFile), GameLayer::kHomeZ);
}

// At once: the scene removes itself, so an animated swap would be left
// sliding a page that is gone, still current for its 0.8 s. A battle resumed
// at game entry has no in-game root yet: one is made for the page.
void BattlefieldSceneLayer::swapIn(lumen::Layer* page, int z) {
    // The scene stays alive until the end of the frame, so the handler and
    // the notification that called it finish first.
    retain();
    autorelease();
    GameLayer* game = GameLayer::shareScene();
    if (game == nullptr) {
        MainScene* root = MainScene::shareScene();
        LM_GUARD(root != nullptr);
        game = GameLayer::create();
        LM_GUARD(game != nullptr);
        root->replayerLayer(game);
    }
    if (page != nullptr) game->replayerLayerForNoAnimition(page, z);
    if (parent() != nullptr) detach(true);
}
