/*
 * Shows the tower page and sends the player's tower actions to IndianaLogic, which holds the
 * figures. Opening the page queries the tower log; its notification runs loading_end, which fills
 * the labels and sets the level that the start button sends. Meanwhile update polls the sweep's
 * remaining time on a timer and switches the clock when it runs out. A collected sweep award comes
 * back through ActionManage and leads to a new query, so the page is redrawn by the same path.
 */
#include "GameScene/CenterLayer/BattlePassLevelLayer.h"

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/BattlePassLevelRankLayer.h"
#include "GameScene/CenterLayer/BattlePassLevelRewardLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/IndianaLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "Protocol/ActionManage.h"
#include "Util/NodexUtil.h"

namespace {

// One table serves both onEnter and onExit, so whatever is observed is also given up.
const ObservedNotification kObserved[] = {
    {BATTLE_PASS_LEVEL_LOG_NOTIFITION, notification_selector(BattlePassLevelLayer::loading_end)},
};

const char* const kCollectReply = KIND_KEY(ACTION_BATTLE_PASS_LEVEL_WIPE_GET_AWARD);
constexpr const char* kHomeFile = "HomePageLayer";

// Builds a tower popup from its layout over the game.
template <class Popup>
void openPopup(const char* file) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    Popup* popup = Popup::createCCBNodeAndAnmitionmanage(file, file);
    // The popup is a child of the root and not of this page, so it does not slide out with the
    // page in a swap.
    if (popup != nullptr) game->addChild(popup, BattlePassLevelLayer::kPopupZ);
}

}  // namespace

BattlePassLevelLayer::~BattlePassLevelLayer() = default;

bool BattlePassLevelLayer::init() {
    if (!LayoutNode::init()) return false;
    // The observer is registered only in onEnter, so the page must be on the stage by the time the
    // answer is announced.
    IndianaLogic::share()->query_battle_pass_level_log();
    // Scheduled in init and not in onEnter, so entering the stage again does not schedule it a
    // second time.
    schedule(timer_selector(BattlePassLevelLayer::update), kTickSeconds);
    return true;
}

void BattlePassLevelLayer::setNumber(lumen::Label* label, int value) {
    if (label != nullptr) label->setString(std::to_string(value));
}

void BattlePassLevelLayer::loading_end(lumen::Ref*) {
    IndianaLogic* tower = IndianaLogic::share();
    logged_ = true;
    const int highest = tower->get_battle_pass_level_max();
    setNumber(max_passed_level_ttf_.get(), highest);
    // The level on offer is one past the current one: a current level of 7 shows 8, and
    // on_start_pass_level_click sends 8.
    set_curr_pass_level(tower->get_battle_pass_level_curr() + 1);
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    // Without role data the power shows 0.
    setNumber(m_pPowerLabel_.get(), role != nullptr ? role->get_f_capacity() : 0);
    setNumber(m_pCurLevel_.get(), curr_pass_level_);
    setNumber(reward_exp_ttf_.get(), tower->get_battle_pass_level_reward_exp());
    setNumber(reward_gold_ttf_.get(), tower->get_battle_pass_level_reward_gold());
    setNumber(reward_stone_ttf_.get(), tower->get_battle_pass_level_reward_stone());
    const int resets = tower->get_challenge_count();
    setNumber(challenge_count_ttf_.get(), resets);
    setNumber(wipe_out_level_ttf_.get(), highest);
    // A sweep still running shows its seconds from the next tick on.
    counting_ = false;
    showWaitingClock();
    if (m_pResetBtn_) m_pResetBtn_->setEnabled(resets > 0);
}

// Sets the clock for when no sweep is counting down. With a reward waiting and a highest level of
// 12 it shows 12 * kSweepSecondsAFloor, the length of the whole sweep; with no reward it shows
// zero time.
void BattlePassLevelLayer::showWaitingClock() {
    IndianaLogic* tower = IndianaLogic::share();
    const int seconds =
        tower->get_check_battle_pass_level_wipe_reward() ? tower->get_battle_pass_level_max() * kSweepSecondsAFloor : 0;
    if (wipe_out_end_time_ttf_) wipe_out_end_time_ttf_->setString(NodexUtil::timeToStringMinute(seconds));
}

// The time left is read from the logic at each tick, so a late tick causes no drift. The flag
// counting_ marks that a sweep was seen running: for readings of 2, 1, 0 and 0 the first two write
// the clock, the first 0 calls showWaitingClock once and the second does nothing.
void BattlePassLevelLayer::update(float) {
    const int left = IndianaLogic::share()->get_battle_pass_level_wipe_end_time();
    if (left > 0) {
        counting_ = true;
        if (wipe_out_end_time_ttf_) wipe_out_end_time_ttf_->setString(NodexUtil::timeToStringMinute(left));
    } else if (counting_) {
        // The sweep has just ended: its reward waits now.
        counting_ = false;
        showWaitingClock();
    }
}

void BattlePassLevelLayer::on_start_pass_level_click(lumen::Ref*, unsigned) {
    IndianaLogic::share()->action_battle_pass_level(curr_pass_level_);
}

// Repeats the test that enables the button in loading_end, so a call before the log came, or with
// no resets left, sends nothing.
void BattlePassLevelLayer::on_rest_pass_level_click(lumen::Ref*, unsigned) {
    IndianaLogic* tower = IndianaLogic::share();
    if (logged_ && tower->get_challenge_count() > 0) tower->action_battle_pass_level_reset();
}

void BattlePassLevelLayer::on_wipe_out_click(lumen::Ref*, unsigned) {
    if (!logged_) return;
    IndianaLogic* tower = IndianaLogic::share();
    // The button has two jobs, and the waiting reward comes first: it is collected before another
    // sweep can be started. Otherwise a sweep up to the highest level passed is requested.
    if (tower->get_check_battle_pass_level_wipe_reward()) {
        tower->action_battle_pass_level_wipe_get_award();
    } else {
        tower->action_battle_pass_level_wipe(tower->get_battle_pass_level_max());
    }
}

// Changes no label itself: a return code of 0 asks for the log again, and loading_end then redraws
// the page. A null result or one of another type fails the cast and is dropped.
void BattlePassLevelLayer::process_wipe_get_award(lumen::Ref*, lumen::Ref* result) {
    // A refusal was alerted by the logic and leaves the log as it was.
    auto* reply = dynamic_cast<BaseReusltData*>(result);
    if (reply != nullptr && reply->get_reuslt_ret() == 0) IndianaLogic::share()->query_battle_pass_level_log();
}

void BattlePassLevelLayer::on_reward_click(lumen::Ref*, unsigned) {
    openPopup<BattlePassLevelRewardLayer>(BattlePassLevelRewardLayer::kFile);
}

void BattlePassLevelLayer::on_pass_level_rank_click(lumen::Ref*, unsigned) {
    openPopup<BattlePassLevelRankLayer>(BattlePassLevelRankLayer::kFile);
}

void BattlePassLevelLayer::on_close_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    // This is the animated swap, so the tower page stays current until 0.8 s after the press.
    // While another swap is under way, the home page is built but the root ignores it.
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage(kHomeFile, kHomeFile), GameLayer::kHomeZ);
}

bool BattlePassLevelLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("challenge_count_ttf", lumen::Label, challenge_count_ttf_);
    LAYOUT_MEMBER("max_passed_level_ttf", lumen::Label, max_passed_level_ttf_);
    LAYOUT_MEMBER("reward_gold_ttf", lumen::Label, reward_gold_ttf_);
    LAYOUT_MEMBER("reward_stone_ttf", lumen::Label, reward_stone_ttf_);
    LAYOUT_MEMBER("reward_exp_ttf", lumen::Label, reward_exp_ttf_);
    LAYOUT_MEMBER("wipe_out_level_ttf", lumen::Label, wipe_out_level_ttf_);
    LAYOUT_MEMBER("wipe_out_end_time_ttf", lumen::Label, wipe_out_end_time_ttf_);
    LAYOUT_MEMBER("m_pCurLevel", lumen::Label, m_pCurLevel_);
    LAYOUT_MEMBER("m_pPowerLabel", lumen::Label, m_pPowerLabel_);
    LAYOUT_MEMBER("m_pResetBtn", lumen::Button, m_pResetBtn_);
    return true;
}

// The names are matched as text, so they must keep the layout's spelling, "rest" in the reset
// button's name included.
lumen::SEL_Control BattlePassLevelLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_start_pass_level_click", BattlePassLevelLayer::on_start_pass_level_click);
    LAYOUT_HANDLER("on_rest_pass_level_click", BattlePassLevelLayer::on_rest_pass_level_click);
    LAYOUT_HANDLER("on_wipe_out_click", BattlePassLevelLayer::on_wipe_out_click);
    LAYOUT_HANDLER("on_reward_click", BattlePassLevelLayer::on_reward_click);
    LAYOUT_HANDLER("on_pass_level_rank_click", BattlePassLevelLayer::on_pass_level_rank_click);
    LAYOUT_HANDLER("on_close_click", BattlePassLevelLayer::on_close_click);
    return nullptr;
}

void BattlePassLevelLayer::onEnter() {
    LayoutNode::onEnter();
    observeAll(this, kObserved);
    // Ties the award reply to this page under its own key; the notification table does not cover
    // it, so onExit has to remove it separately.
    ActionManage::shareManager()->addTargetActionWithForKeyName(
        kCollectReply, this, sinvocation_selector(BattlePassLevelLayer::process_wipe_get_award));
}

void BattlePassLevelLayer::onExit() {
    stopObservingAll(this, kObserved);
    // Leaving the stage never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    LayoutNode::onExit();
}
