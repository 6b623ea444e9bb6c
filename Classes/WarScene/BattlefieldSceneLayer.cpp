#include "WarScene/BattlefieldSceneLayer.h"

#include <string>

#include "AnimationNode.h"
#include "GameLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/LogicHandlerTable.h"
#include "MainScene.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PlayEffect.h"
#include "PlaySoundEffect.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexUtil.h"
#include "Util/VisibleRect.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattleEndUpgrade.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleReturn.h"
#include "WarScene/BattleSkillAnimation.h"
#include "WarScene/BattleStageResultObject.h"
#include "WarScene/BattleTools.h"
#include "WarScene/BattlefeildCardLayer.h"
#include "WarScene/MapTranLayer.h"
#include "WarScene/WarTargetObject.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kHomeFile = "HomePageLayer";
constexpr const char* kToolsFile = "BattleTools";
constexpr const char* kCurtainFile = "map_01_tran";
constexpr const char* kCurtainName = "MapTranLayer";

// What the scene listens to while it is on the stage.
struct Observer {
    const char* name;
    lumen::SEL_Notification handler;
};
const Observer kObservers[] = {
    {MAP_TRAN_OPEN_OVER, notification_selector(BattlefieldSceneLayer::maptranlayer_open)},
    {MAP_TRAN_SUCEESS, notification_selector(BattlefieldSceneLayer::maptranlayer_close)},
    {Battle_Reward_Anmi_Over, notification_selector(BattlefieldSceneLayer::add_reward_end)},
    {Battle_Skill_Start, notification_selector(BattlefieldSceneLayer::on_use_union_skill)},
    {BATTLEEND_NOTIFICATION, notification_selector(BattlefieldSceneLayer::on_click_lose_layer)},
    {ROLE_INFO_UP_LEVEL, notification_selector(BattlefieldSceneLayer::battleLevelUp)},
    {battle_levelup_close, notification_selector(BattlefieldSceneLayer::battleLevelUpLayerClose)},
    {BATTLE_FIELD_CARD_DAMAGE_ANIMIATION_END,
     notification_selector(BattlefieldSceneLayer::on_battle_field_card_damage_animation_end)},
};

// "scene/%s.png" filled with a node's "battle_scene".
std::string scenePicture(const std::string& scene) { return "scene/" + scene + ".png"; }

int64_t nowMillis() { return lumen::Engine::current()->elapsedMicros() / 1000; }

}  // namespace

bool BattlefieldSceneLayer::init() {
    if (!BanPenetrateTouchLayer::init()) return false;
    battle_server_ = BattleServer::create();
    background_ = lumen::Sprite::createWithFile(kBackground);
    if (!background_) return false;
    background_->setPosition(VisibleRect::center());
    addChild(background_.get());
    card_layer_ = BattlefeildCardLayer::create();
    tools_ = BattleTools::createCCBNodeAndAnmitionmanage(kToolsFile, kToolsFile);
    curtain_ = MapTranLayer::createCCBNodeAndAnmitionmanage(kCurtainFile, kCurtainName);
    if (!card_layer_ || !tools_ || !curtain_) return false;
    addChild(card_layer_.get());
    addChild(tools_.get(), kToolsZ);
    addChild(curtain_.get(), kCurtainZ);
    set_scene_state(BattlefieldSceneState_Start);
    schedule(timer_selector(BattlefieldSceneLayer::upload), kTickSeconds);
    return true;
}

// The queue goes with the scene, and its receiver leaves the push list.
BattlefieldSceneLayer::BattlefieldSceneLayer() = default;
BattlefieldSceneLayer::~BattlefieldSceneLayer() = default;

void BattlefieldSceneLayer::onEnter() {
    BanPenetrateTouchLayer::onEnter();
    PlaySoundEffect::playBattleBackgroundSound();
    QueryActionManage::shareManager()->register_target_query_battle_info(
        this, sinvocation_selector(BattlefieldSceneLayer::process_battle_info));
    ActionManage::shareManager()->register_target_action_battle_launch_skill(
        this, sinvocation_selector(BattlefieldSceneLayer::process_battle_skill_launch));
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    for (const Observer& observer : kObservers) center.addObserver(this, observer.handler, observer.name);
}

void BattlefieldSceneLayer::onExit() {
    QueryActionManage::shareManager()->un_register_target_query_battle_info(this);
    ActionManage::shareManager()->un_register_target_action_battle_launch_skill(this);
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    for (const Observer& observer : kObservers) center.removeObserver(this, observer.name);
    PlaySoundEffect::playBackgroundSound();
    BanPenetrateTouchLayer::onExit();
}

void BattlefieldSceneLayer::queryBattleInfo() {
    QueryActionManage::shareManager()->query_send_logic_battle_info(battle_id_);
}

void BattlefieldSceneLayer::after(float seconds, lumen::SEL_CallFunc call) {
    runAction(lumen::Sequence::create({lumen::DelayTime::create(seconds), lumen::CallFunc::create(this, call)}));
}

void BattlefieldSceneLayer::upload(float) {
    switch (scene_state_) {
        case BattlefieldSceneState_Start:
            set_scene_state(BattlefieldSceneState_WaitFirstInfo);
            queryBattleInfo();
            break;
        case BattlefieldSceneState_InfoReceived:
            set_scene_state(BattlefieldSceneState_Waiting);
            curtain_->actionOpen();
            break;
        case BattlefieldSceneState_CurtainOpen:
            set_scene_state(BattlefieldSceneState_Waiting);
            card_layer_->deployment_team(attack_.get(), defender_.get(), kDeployInterval);
            after(kEntranceSeconds, callfunc_selector(BattlefieldSceneLayer::on_card_entrance_over));
            break;
        case BattlefieldSceneState_CardsInPlace:
            set_scene_state(BattlefieldSceneState_Waiting);
            if (curr_stage_ > 1) {
                on_battle_push_start();
            } else {
                PlayEffect::playEffect(this, kStartEffect, false);
                after(kStartEffectSeconds, callfunc_selector(BattlefieldSceneLayer::on_battle_push_start));
            }
            break;
        case BattlefieldSceneState_Playing: playHead(); break;
        case BattlefieldSceneState_ResultPanel: showResultPanel(); break;
        case BattlefieldSceneState_CurtainClosed:
            card_layer_->clear_node();
            set_scene_state(BattlefieldSceneState_NextStageAsked);
            break;
        case BattlefieldSceneState_NextStageAsked:
            set_scene_state(BattlefieldSceneState_Waiting);
            queryBattleInfo();
            break;
        default: break;
    }
}

void BattlefieldSceneLayer::playHead() {
    lumen::Array* records = battle_server_->get_push_reuslt_list();
    if (records == nullptr || records->empty()) return;
    lumen::Ref* head = records->at(0);
    if (auto* action = lumen::as<BattlePushData>(head)) {
        lumen::logDebug("push action, n_n=%d", action->get_push_number());
        set_scene_state(BattlefieldSceneState_Waiting);
        if (action->get_battle_push_sid() == EM_BATTLE_SIDE_PLAYER) {
            tools_->to_progress_value(static_cast<float>(action->get_battle_push_ang()));
        }
        card_layer_->show_card_action(action);
        action_running_ = true;
        last_action_ms_ = nowMillis();
        last_action_kind_ = action->get_battle_push_ty();
        last_action_skill_ = action->get_battle_push_skill_type();
        records->removeAt(0);
        after(kActionSeconds, callfunc_selector(BattlefieldSceneLayer::on_continue_battle));
    } else if (auto* result = lumen::as<BattleResultObject>(head)) {
        lumen::logDebug("push result, n_n=%d", result->get_push_number());
        // Acted on only once nothing follows it.
        if (records->count() != 1) return;
        set_scene_state(BattlefieldSceneState_FinalResult);
        gameEndToReward(result);
    } else if (lumen::as<BattleStageResultObject>(head) != nullptr) {
        lumen::logDebug("push stage result");
        set_scene_state(BattlefieldSceneState_StageResult);
        flyStageAward();
        records->removeAt(0);
    }
}

void BattlefieldSceneLayer::gameEndToReward(BattleResultObject*) { flyStageAward(); }

void BattlefieldSceneLayer::flyStageAward() {
    const int gold = defender_ ? defender_->get_battle_npc_stage_award_gold() : 0;
    const int stone = defender_ ? defender_->get_battle_npc_stage_award_stone() : 0;
    tools_->add_reward_animation(gold, stone, 0, 0);
}

void BattlefieldSceneLayer::showResultPanel() {
    lumen::Array* records = battle_server_->get_push_reuslt_list();
    if (records == nullptr || records->empty()) return;
    auto* result = lumen::as<BattleResultObject>(records->at(0));
    if (result != nullptr) battle_over_ = true;
    if (!level_up_gate_open_ || !battle_over_ || result == nullptr) return;
    const bool won = result->get_battle_result_rst() == BattleResultObject::kWon;
    BattleEnd* panel = BattleEnd::createCCBNodeAndAnmitionmanage(won ? BattleEnd::kWonFile : BattleEnd::kLostFile,
                                                                 BattleEnd::kClassName);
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
    const std::string body = reply->get_reuslt_data();
    init_ = BattleInitObject::create_json(body);
    // Without a node row the first picture stays.
    if (battle_copy_nodeObject* node = init_ ? init_->get_bcn_config() : nullptr) {
        NodexUtil::replaceTexture(background_.get(), scenePicture(node->getbattle_copy_node_battle_scene()));
    }
    attack_ = AttackBattleObject::createWithJson(body);
    defender_ = DefenderBattleObject::createWithJson(body);
    set_scene_state(BattlefieldSceneState_InfoReceived);
    ++curr_stage_;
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
    lumen::Array* types = lumen::Array::create();
    if (lumen::Array* team = attack_ ? attack_->get_battle_teams() : nullptr) {
        for (lumen::Ref* item : *team) {
            if (auto* card = lumen::as<WarTargetObject>(item))
                types->append(lumen::Integer::create(card->get_card_type()));
        }
    }
    BattleSkillAnimation* animation =
        BattleSkillAnimation::createCCBNodeAndAnmitionmanage(BattleSkillAnimation::kFile, BattleSkillAnimation::kFile);
    if (animation == nullptr) return;  // the reader logged it
    animation->replay_card_type(types);
    addChild(animation);
}

void BattlefieldSceneLayer::maptranlayer_open(lumen::Ref*) { set_scene_state(BattlefieldSceneState_CurtainOpen); }

void BattlefieldSceneLayer::maptranlayer_close(lumen::Ref*) { set_scene_state(BattlefieldSceneState_CurtainClosed); }

void BattlefieldSceneLayer::add_reward_end(lumen::Ref*) {
    if (scene_state_ == BattlefieldSceneState_FinalResult) {
        set_scene_state(BattlefieldSceneState_ResultPanel);
        return;
    }
    curtain_->actionClose();
    set_scene_state(BattlefieldSceneState_Waiting);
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

void BattlefieldSceneLayer::on_card_entrance_over() { set_scene_state(BattlefieldSceneState_CardsInPlace); }

void BattlefieldSceneLayer::on_continue_battle() { set_scene_state(BattlefieldSceneState_Playing); }

void BattlefieldSceneLayer::on_battle_push_start() {
    // The start goes without the waiting overlay.
    SocketManager::getInstance()->cancel_one_animition();
    ActionManage::shareManager()->action_send_logic_battle_start(battle_id_);
    set_scene_state(BattlefieldSceneState_Playing);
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
