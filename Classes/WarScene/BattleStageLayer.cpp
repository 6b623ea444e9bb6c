/*
 * Runs the battle scene as a state machine that upload steps on a timer. A step does its work and
 * often parks in Waiting, until a notification or a delayed call sets the next state. The path
 * goes from loading the description through the curtain and the cards' entrance to Playing, where
 * playHead takes the pushed records from the head of their list. A stage result flies its award,
 * closes the curtain and leads to onStageCleared; the final result leads to the result panel.
 */
#include "WarScene/BattleStageLayer.h"

#include "AnimationNode.h"
#include "NotificationNames.h"
#include "PlayEffect.h"
#include "PlaySoundEffect.h"
#include "Protocol/ActionManage.h"
#include "Protocol/SocketManager.h"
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
#include "WarScene/MapTranLayer.h"
#include "WarScene/WarTargetObject.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kToolsFile = "BattleTools";
constexpr const char* kCurtainFile = "map_01_tran";
constexpr const char* kCurtainName = "MapTranLayer";

// "scene/%s.png" filled with a node's "battle_scene".
std::string scenePicture(const std::string& scene) { return "scene/" + scene + ".png"; }

}  // namespace

BattleStageLayer::BattleStageLayer() = default;
BattleStageLayer::~BattleStageLayer() = default;

bool BattleStageLayer::init() {
    if (!BanPenetrateTouchLayer::init()) return false;
    background_ = lumen::Sprite::createWithFile(kBackground);
    if (!background_) return false;
    background_->setPosition(VisibleRect::center());
    addChild(background_.get());
    card_layer_ = BattlefeildCardLayer::create();
    tools_ = BattleTools::createCCBNodeAndAnmitionmanage(kToolsFile, kToolsFile);
    curtain_ = MapTranLayer::createCCBNodeAndAnmitionmanage(kCurtainFile, kCurtainName);
    // init fails unless all three exist, so the later steps use the card layer, tools and curtain
    // without testing them.
    if (!card_layer_ || !tools_ || !curtain_) return false;
    addChild(card_layer_.get());
    addChild(tools_.get(), kToolsZ);
    addChild(curtain_.get(), kCurtainZ);
    // Set before the timer starts, so the first tick finds Start and loads the battle.
    set_scene_state(BattlefieldSceneState_Start);
    schedule(timer_selector(BattleStageLayer::upload), tickSeconds());
    return true;
}

namespace {

// Every page listens to these while it is on the stage.
const BattleStageLayer::Observer kSharedObservers[] = {
    {MAP_TRAN_OPEN_OVER, notification_selector(BattleStageLayer::maptranlayer_open)},
    {MAP_TRAN_SUCEESS, notification_selector(BattleStageLayer::maptranlayer_close)},
    {Battle_Reward_Anmi_Over, notification_selector(BattleStageLayer::add_reward_end)},
    {Battle_Skill_Start, notification_selector(BattleStageLayer::on_use_union_skill)},
    {BATTLEEND_NOTIFICATION, notification_selector(BattleStageLayer::on_click_lose_layer)},
};

}  // namespace

void BattleStageLayer::onEnter() {
    BanPenetrateTouchLayer::onEnter();
    PlaySoundEffect::playBattleBackgroundSound();
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    for (const Observer& observer : kSharedObservers) center.addObserver(this, observer.handler, observer.name);
    // The count starts at 0, so the loop reads nothing if ownObservers leaves it alone.
    size_t count = 0;
    const Observer* own = ownObservers(&count);
    for (size_t i = 0; i < count; ++i) center.addObserver(this, own[i].handler, own[i].name);
}

void BattleStageLayer::onExit() {
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    for (const Observer& observer : kSharedObservers) center.removeObserver(this, observer.name);
    size_t count = 0;
    // ownObservers has to name the same notifications here as in onEnter, or some would stay
    // registered after the layer has left.
    const Observer* own = ownObservers(&count);
    for (size_t i = 0; i < count; ++i) center.removeObserver(this, own[i].name);
    PlaySoundEffect::playBackgroundSound();
    BanPenetrateTouchLayer::onExit();
}

// Each call adds a delay of its own. The callers set Waiting first, so that later ticks do not
// start the same step again.
void BattleStageLayer::after(float seconds, lumen::SEL_CallFunc call) {
    runAction(lumen::Sequence::create({lumen::DelayTime::create(seconds), lumen::CallFunc::create(this, call)}));
}

// Handles one state per tick. Waiting, WaitFirstInfo, StageResult and FinalResult have no case, so
// ticks pass without effect until something else sets the state.
void BattleStageLayer::upload(float) {
    switch (scene_state_) {
        case BattlefieldSceneState_Start:
            // The state moves on before loadBattle, so an InfoReceived set during that call would
            // not be overwritten.
            set_scene_state(BattlefieldSceneState_WaitFirstInfo);
            loadBattle();
            break;
        case BattlefieldSceneState_InfoReceived:
            set_scene_state(BattlefieldSceneState_Waiting);
            curtain_->actionOpen();
            break;
        case BattlefieldSceneState_CurtainOpen:
            set_scene_state(BattlefieldSceneState_Waiting);
            card_layer_->deployment_team(attack_.get(), defender_.get(), kDeployInterval);
            after(kEntranceSeconds, callfunc_selector(BattleStageLayer::on_card_entrance_over));
            break;
        case BattlefieldSceneState_CardsInPlace:
            set_scene_state(BattlefieldSceneState_Waiting);
            // readBattleBody raises curr_stage_ with each description. At 1 the start effect plays
            // and the battle start waits for it; at 2 or more the start is sent at once.
            if (curr_stage_ > 1) {
                on_battle_push_start();
            } else {
                PlayEffect::playEffect(this, kStartEffect, false);
                after(kStartEffectSeconds, callfunc_selector(BattleStageLayer::on_battle_push_start));
            }
            break;
        case BattlefieldSceneState_Playing: playHead(); break;
        // The state is not changed here, so the next tick calls showResultPanel again unless that
        // call has moved it on.
        case BattlefieldSceneState_ResultPanel: showResultPanel(); break;
        case BattlefieldSceneState_CurtainClosed:
            // The cards are cleared while the closed curtain hides them, and the next tick goes on
            // to onStageCleared.
            card_layer_->clear_node();
            set_scene_state(BattlefieldSceneState_NextStageAsked);
            break;
        case BattlefieldSceneState_NextStageAsked: onStageCleared(); break;
        default: break;
    }
}

// Plays at most one record per call. With an empty list or while holdPlay says so, the state stays
// Playing and the next tick tries again.
void BattleStageLayer::playHead() {
    lumen::Array* records = pushRecords();
    if (records == nullptr || records->empty()) return;
    if (holdPlay()) return;
    lumen::Ref* head = records->at(0);
    if (auto* action = lumen::as<BattlePushData>(head)) {
        // Keeps the ticks off the next record until on_continue_battle runs, actionSeconds()
        // later.
        set_scene_state(BattlefieldSceneState_Waiting);
        // The anger bar follows the player's own actions only; those of the other side leave it as
        // it is.
        if (action->get_battle_push_sid() == EM_BATTLE_SIDE_PLAYER) {
            tools_->to_progress_value(static_cast<float>(action->get_battle_push_ang()));
        }
        actionStarting(action);
        card_layer_->show_card_action(action);
        actionStarted(action);
        // Removed only after its last use, since the list may hold the last reference to the
        // action.
        records->removeAt(0);
        after(actionSeconds(), callfunc_selector(BattleStageLayer::on_continue_battle));
    } else if (auto* result = lumen::as<BattleResultObject>(head)) {
        // Until resultReady agrees, the result stays at the head and is asked about again on the
        // next tick.
        if (!resultReady(result, records)) return;
        // add_reward_end looks for this very state to tell the final award from a stage's, so it
        // is set before the reward starts.
        set_scene_state(BattlefieldSceneState_FinalResult);
        gameEndToReward(result);
    } else if (lumen::as<BattleStageResultObject>(head) != nullptr) {
        lumen::logDebug("push stage result");
        set_scene_state(BattlefieldSceneState_StageResult);
        flyAward(0);
        records->removeAt(0);
    }
}

// The amounts belong to the stage of the current defender. Without a defender both are 0, and the
// animation call is still made.
void BattleStageLayer::flyAward(int items) {
    const int gold = defender_ ? defender_->get_battle_npc_stage_award_gold() : 0;
    const int stone = defender_ ? defender_->get_battle_npc_stage_award_stone() : 0;
    tools_->add_reward_animation(gold, stone, 0, items);
}

BattleEnd* BattleStageLayer::createResultPanel(bool won) {
    return BattleEnd::createCCBNodeAndAnmitionmanage(won ? BattleEnd::kWonFile : BattleEnd::kLostFile,
                                                     BattleEnd::kClassName);
}

// Reads the same body three times: for the battle itself, the attacker and the defender. Each new
// body replaces all three.
void BattleStageLayer::readBattleBody(const std::string& body) {
    init_ = BattleInitObject::create_json(body);
    // Without a node row the first picture stays.
    if (battle_copy_nodeObject* node = init_ ? init_->get_bcn_config() : nullptr) {
        // A scene named "map_02", for example, gives "scene/map_02.png".
        NodexUtil::replaceTexture(background_.get(), scenePicture(node->getbattle_copy_node_battle_scene()));
    }
    attack_ = AttackBattleObject::createWithJson(body);
    defender_ = DefenderBattleObject::createWithJson(body);
    // Comes after both sides are read, because the steps that follow hand them to deployment_team.
    set_scene_state(BattlefieldSceneState_InfoReceived);
    ++curr_stage_;
}

// Collects the card types in team order, because replay_card_type matches them to the sprites by
// position. Without a team the list is empty and the animation still plays, with the pictures of
// its layout.
void BattleStageLayer::playUnionSkillAnimation() {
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

void BattleStageLayer::maptranlayer_open(lumen::Ref*) { set_scene_state(BattlefieldSceneState_CurtainOpen); }

void BattleStageLayer::maptranlayer_close(lumen::Ref*) { set_scene_state(BattlefieldSceneState_CurtainClosed); }

// The final result's awards landed: its panel comes; a stage's landed: the
// curtain closes on it.
void BattleStageLayer::add_reward_end(lumen::Ref*) {
    if (scene_state_ == BattlefieldSceneState_FinalResult) {
        set_scene_state(BattlefieldSceneState_ResultPanel);
        return;
    }
    curtain_->actionClose();
    // Holds until maptranlayer_close hears that the curtain has shut.
    set_scene_state(BattlefieldSceneState_Waiting);
}

// Called by the delay that began with the deployment, not by the cards, so kEntranceSeconds has to
// cover their whole entrance.
void BattleStageLayer::on_card_entrance_over() { set_scene_state(BattlefieldSceneState_CardsInPlace); }

void BattleStageLayer::on_continue_battle() { set_scene_state(BattlefieldSceneState_Playing); }

void BattleStageLayer::on_battle_push_start() {
    // The start goes without the waiting overlay.
    SocketManager::getInstance()->cancel_one_animition();
    // Playing follows at once, without waiting for an answer: playHead finds nothing to do until
    // the first record is queued.
    ActionManage::shareManager()->action_send_logic_battle_start(battle_id_);
    set_scene_state(BattlefieldSceneState_Playing);
}
