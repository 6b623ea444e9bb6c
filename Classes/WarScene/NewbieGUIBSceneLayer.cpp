#include "WarScene/NewbieGUIBSceneLayer.h"

#include <string>

#include "AnimationNode.h"
#include "GameData/drop_objectObject.h"
#include "NotificationNames.h"
#include "PlayEffect.h"
#include "PlaySoundEffect.h"
#include "Protocol/ActionManage.h"
#include "Protocol/SocketManager.h"
#include "Util/FileUtil.h"
#include "Util/NodexJson.h"
#include "Util/NodexUtil.h"
#include "Util/VisibleRect.h"
#include "WarScene/BattleEnd.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleSkillAnimation.h"
#include "WarScene/BattleStageResultObject.h"
#include "WarScene/BattleTools.h"
#include "WarScene/BattleTypes.h"
#include "WarScene/BattlefeildCardLayer.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "WarScene/DropRewardIcon.h"
#include "WarScene/MapTranLayer.h"
#include "WarScene/WarTargetObject.h"
#include "WarScene/dropObject.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kBattleBody = "b_f_d";
constexpr const char* kToolsFile = "BattleTools";
constexpr const char* kCurtainFile = "map_01_tran";
constexpr const char* kCurtainName = "MapTranLayer";

struct Observer {
    const char* name;
    lumen::SEL_Notification handler;
};
const Observer kObservers[] = {
    {Battle_Skill_Start, notification_selector(NewbieGUIBSceneLayer::on_use_union_skill)},
    {BATTLESKILL_ANIMATION_END, notification_selector(NewbieGUIBSceneLayer::launch_skill_return)},
    {MAP_TRAN_OPEN_OVER, notification_selector(NewbieGUIBSceneLayer::maptranlayer_open)},
    {MAP_TRAN_SUCEESS, notification_selector(NewbieGUIBSceneLayer::maptranlayer_close)},
    {Battle_Reward_Anmi_Over, notification_selector(NewbieGUIBSceneLayer::add_reward_end)},
    {BATTLEEND_NOTIFICATION, notification_selector(NewbieGUIBSceneLayer::on_click_lose_layer)},
};

void post(const char* name) { lumen::Engine::current()->notifications().post(name); }

}  // namespace

NewbieGUIBSceneLayer::NewbieGUIBSceneLayer() = default;
NewbieGUIBSceneLayer::~NewbieGUIBSceneLayer() = default;

bool NewbieGUIBSceneLayer::init() {
    if (!BanPenetrateTouchLayer::init()) return false;
    battle_server_ = NewbieGUIBServer::create();
    background_ = lumen::Sprite::createWithFile(BattlefieldSceneLayer::kBackground);
    if (!background_) return false;
    background_->setPosition(VisibleRect::center());
    addChild(background_.get());
    card_layer_ = BattlefeildCardLayer::create();
    tools_ = BattleTools::createCCBNodeAndAnmitionmanage(kToolsFile, kToolsFile);
    curtain_ = MapTranLayer::createCCBNodeAndAnmitionmanage(kCurtainFile, kCurtainName);
    if (!card_layer_ || !tools_ || !curtain_) return false;
    // Role skills take the role-skill table's first row, whatever the new
    // player's own skill.
    card_layer_->set_tutorial(true);
    addChild(card_layer_.get());
    addChild(tools_.get(), BattlefieldSceneLayer::kToolsZ);
    addChild(curtain_.get(), BattlefieldSceneLayer::kCurtainZ);
    set_scene_state(BattlefieldSceneState_Start);
    schedule(timer_selector(NewbieGUIBSceneLayer::upload), kTickSeconds);
    return true;
}

void NewbieGUIBSceneLayer::onEnter() {
    BanPenetrateTouchLayer::onEnter();
    PlaySoundEffect::playBattleBackgroundSound();
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    for (const Observer& observer : kObservers) center.addObserver(this, observer.handler, observer.name);
}

void NewbieGUIBSceneLayer::onExit() {
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    for (const Observer& observer : kObservers) center.removeObserver(this, observer.name);
    PlaySoundEffect::playBackgroundSound();
    BanPenetrateTouchLayer::onExit();
}

void NewbieGUIBSceneLayer::after(float seconds, lumen::SEL_CallFunc call) {
    runAction(lumen::Sequence::create({lumen::DelayTime::create(seconds), lumen::CallFunc::create(this, call)}));
}

void NewbieGUIBSceneLayer::upload(float) {
    switch (scene_state_) {
        case BattlefieldSceneState_Start:
            set_scene_state(BattlefieldSceneState_WaitFirstInfo);
            process_battle_info(nullptr, nullptr);
            break;
        case BattlefieldSceneState_CurtainOpen:
            card_layer_->deployment_team(attack_.get(), defender_.get(), BattlefieldSceneLayer::kDeployInterval);
            set_scene_state(BattlefieldSceneState_Waiting);
            after(BattlefieldSceneLayer::kEntranceSeconds,
                  callfunc_selector(NewbieGUIBSceneLayer::on_card_entrance_over));
            break;
        case BattlefieldSceneState_Playing: playHead(); break;
        case BattlefieldSceneState_ResultPanel: showResultPanel(); break;
        case BattlefieldSceneState_InfoReceived:
            curtain_->actionOpen();
            set_scene_state(BattlefieldSceneState_Waiting);
            break;
        case BattlefieldSceneState_CardsInPlace:
            set_scene_state(BattlefieldSceneState_Waiting);
            if (curr_stage_ > 1) {
                on_battle_push_start();
            } else {
                PlayEffect::playEffect(this, BattlefieldSceneLayer::kStartEffect, false);
                after(BattlefieldSceneLayer::kStartEffectSeconds,
                      callfunc_selector(NewbieGUIBSceneLayer::on_battle_push_start));
            }
            break;
        case BattlefieldSceneState_CurtainClosed:
            card_layer_->clear_node();
            set_scene_state(BattlefieldSceneState_NextStageAsked);
            break;
        // The tutorial has one stage: nothing is asked for.
        case BattlefieldSceneState_NextStageAsked: set_scene_state(BattlefieldSceneState_Waiting); break;
        default: break;
    }
}

void NewbieGUIBSceneLayer::playHead() {
    lumen::Array* records = battle_server_->get_push_reuslt_list();
    if (records == nullptr || records->empty()) return;
    if (played_ == kUnionSkillAfter) {
        // The guide teaches the union skill; its animation's end resumes play.
        post(NEWBIEGUIDEBS_UNION_SKILL_NOTFICATION);
        set_scene_state(BattlefieldSceneState_Waiting);
        return;
    }
    lumen::Ref* head = records->at(0);
    if (auto* action = lumen::as<BattlePushData>(head)) {
        lumen::logDebug("tutorial action, skill type %d", action->get_battle_push_skill_type());
        set_scene_state(BattlefieldSceneState_Waiting);
        if (action->get_battle_push_sid() == EM_BATTLE_SIDE_PLAYER) {
            tools_->to_progress_value(static_cast<float>(action->get_battle_push_ang()));
        }
        ++played_;
        card_layer_->show_card_action(action);
        records->removeAt(0);
        after(kActionSeconds, callfunc_selector(NewbieGUIBSceneLayer::on_continue_battle));
    } else if (auto* result = lumen::as<BattleResultObject>(head)) {
        // Acted on at the head, whatever follows it; it stays for its panel.
        set_scene_state(BattlefieldSceneState_FinalResult);
        gameEndToReward(result);
    } else if (lumen::as<BattleStageResultObject>(head) != nullptr) {
        set_scene_state(BattlefieldSceneState_StageResult);
        flyAward(0);
        records->removeAt(0);
    }
}

void NewbieGUIBSceneLayer::gameEndToReward(BattleResultObject* result) {
    int items = 0;
    if (lumen::Array* drops = result->get_battle_result_d_o_l()) {
        for (lumen::Ref* ref : *drops) {
            auto* drop = lumen::as<dropObject>(ref);
            drop_objectObject* row = drop != nullptr ? drop->getdrop_config() : nullptr;
            if (row != nullptr && row->getdrop_object_drop_type() == DropRewardIcon::kItem)
                items += drop->getdrop_count();
        }
    }
    flyAward(items);
}

void NewbieGUIBSceneLayer::flyAward(int items) {
    tools_->add_reward_animation(defender_ ? defender_->get_battle_npc_stage_award_gold() : 0,
                                 defender_ ? defender_->get_battle_npc_stage_award_stone() : 0, 0, items);
}

void NewbieGUIBSceneLayer::showResultPanel() {
    lumen::Array* records = battle_server_->get_push_reuslt_list();
    if (records == nullptr || records->empty()) return;
    auto* result = lumen::as<BattleResultObject>(records->at(0));
    if (result == nullptr) return;
    if (init_) result->set_battle_node_id(init_->get_battle_node_id());
    const bool won = result->get_battle_result_rst() == BattleResultObject::kWon;
    BattleEnd* panel = BattleEnd::createCCBNodeAndAnmitionmanage(won ? BattleEnd::kWonFile : BattleEnd::kLostFile,
                                                                 BattleEnd::kClassName);
    if (panel != nullptr) {
        if (!won) panel->setLabelNodeVisiable(false);
        panel->set_result_object(result);
        addChild(panel, BattlefieldSceneLayer::kPanelZ);
    }
    // The reader logged a panel it could not build: the guide moves on all the same.
    if (!won) tellTheGuide();
    records->removeAt(0);
}

void NewbieGUIBSceneLayer::process_battle_info(lumen::Ref*, lumen::Ref*) {
    Json::Value file;
    const std::string text = FileUtil::loadFileToPath(kInitFile);
    const std::string body = NodexJson::parse(text, file) ? NodexJson::memberText(file, kBattleBody) : std::string();
    if (body.empty()) {
        // No battle to show: the guide goes on without it.
        lumen::logError("%s: no tutorial battle to play", kInitFile);
        set_scene_state(BattlefieldSceneState_Waiting);
        tellTheGuide();
        return;
    }
    init_ = BattleInitObject::create_json(body);
    if (battle_copy_nodeObject* node = init_->get_bcn_config()) {
        NodexUtil::replaceTexture(background_.get(), "scene/" + node->getbattle_copy_node_battle_scene() + ".png");
    }
    attack_ = AttackBattleObject::createWithJson(body);
    defender_ = DefenderBattleObject::createWithJson(body);
    set_scene_state(BattlefieldSceneState_InfoReceived);
    ++curr_stage_;
}

void NewbieGUIBSceneLayer::tellTheGuide() {
    if (guide_told_) return;
    guide_told_ = true;
    post(NEWBIEGUIDEBS_NOTFICATION);
}

void NewbieGUIBSceneLayer::on_use_union_skill(lumen::Ref*) {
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

// Counted as played, so play goes on past the lesson.
void NewbieGUIBSceneLayer::launch_skill_return(lumen::Ref*) {
    ++played_;
    set_scene_state(BattlefieldSceneState_Playing);
}

void NewbieGUIBSceneLayer::maptranlayer_open(lumen::Ref*) { set_scene_state(BattlefieldSceneState_CurtainOpen); }

void NewbieGUIBSceneLayer::maptranlayer_close(lumen::Ref*) { set_scene_state(BattlefieldSceneState_CurtainClosed); }

void NewbieGUIBSceneLayer::add_reward_end(lumen::Ref*) {
    if (scene_state_ == BattlefieldSceneState_FinalResult) {
        set_scene_state(BattlefieldSceneState_ResultPanel);
        return;
    }
    curtain_->actionClose();
    set_scene_state(BattlefieldSceneState_Waiting);
}

// The guide covers the panel; its touch returns nowhere.
void NewbieGUIBSceneLayer::on_click_lose_layer(lumen::Ref*) {}

void NewbieGUIBSceneLayer::on_card_entrance_over() { set_scene_state(BattlefieldSceneState_CardsInPlace); }

void NewbieGUIBSceneLayer::on_continue_battle() { set_scene_state(BattlefieldSceneState_Playing); }

// No handler waits for the reply: the server refuses battle 0.
void NewbieGUIBSceneLayer::on_battle_push_start() {
    SocketManager::getInstance()->cancel_one_animition();
    ActionManage::shareManager()->action_send_logic_battle_start(battle_id_);
    set_scene_state(BattlefieldSceneState_Playing);
}
