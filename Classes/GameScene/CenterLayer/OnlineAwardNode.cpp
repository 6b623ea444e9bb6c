/*
 * Runs a countdown that turns into a claim button, with TaskLogic holding the award's state.
 * onEnter asks for that state and upload_value takes the answer, choosing between leaving, ready
 * and counting down. tick then redraws the time left and switches to ready when it runs out. A
 * claim comes back through upgarde_value, which asks for the state again and so starts the next
 * round.
 */
#include "GameScene/CenterLayer/OnlineAwardNode.h"

#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "Util/NodexUtil.h"
#include "Util/TimeUtil.h"
#include "engine/base/Integer.h"

namespace {

const ObservedNotification kObserved[] = {
    {QUERY_ONLINE_AWARD_LOG_NOTIFICATION, notification_selector(OnlineAwardNode::upload_value)},
    {ACTION_ONLINE_AWARD_LOG_NOTIFICATION, notification_selector(OnlineAwardNode::upgarde_value)},
};

constexpr int kSecondsAnHour = 3600;

}  // namespace

OnlineAwardNode::~OnlineAwardNode() = default;

bool OnlineAwardNode::init() {
    if (!LayoutNode::init()) return false;
    // The timer runs from creation, before an answer has come; tick itself holds back until
    // answered_ is set.
    schedule(timer_selector(OnlineAwardNode::tick), kTickSeconds);
    return true;
}

void OnlineAwardNode::upload_value(lumen::Ref*) {
    TaskLogic* tasks = TaskLogic::share();
    online_award_log_pObject* award = tasks->get_online_award_object();
    // An award with id 0 counts as no award, just like a null one.
    if (award == nullptr || award->get_id() == 0) {
        detach(true);
        return;
    }
    answered_ = true;
    if (award->get_online_time() == 0) {
        showReady();
        return;
    }
    const int now = TimeUtil::get_system_tick_m();
    // The wait is turned into a deadline on the device clock: 90 seconds at clock 1000 give 1090,
    // and a tick at 1030 shows 60. A late tick therefore does not lengthen the wait.
    upload_time_ = tasks->get_online_award_time() + now;
    is_reward_ = false;
    if (time_ttf_) time_ttf_->setVisible(true);
    showRemaining(upload_time_ - now);
    runTimeline(kStopTimeline);
}

void OnlineAwardNode::tick(float) {
    // Before the first answer upload_time_ is 0, which would look like a wait already over.
    if (!answered_) return;
    const int now = TimeUtil::get_system_tick_m();
    if (upload_time_ > now) {
        // Checking is_reward_ lets showReady run once per countdown instead of restarting the
        // award timeline each second.
        showRemaining(upload_time_ - now);
    } else if (!is_reward_) {
        showReady();
    }
}

void OnlineAwardNode::showReady() {
    is_reward_ = true;
    if (time_ttf_) time_ttf_->setVisible(false);
    runTimeline(kAwardTimeline);
}

void OnlineAwardNode::showRemaining(int seconds) {
    if (!time_ttf_) return;
    // Exactly 3600 seconds already take the hour form; 3599 still take the minute form.
    time_ttf_->setString(seconds >= kSecondsAnHour ? NodexUtil::timeToStringHour(seconds)
                                                   : NodexUtil::timeToStringMinute(seconds));
}

void OnlineAwardNode::on_select_click(lumen::Ref*, unsigned) {
    if (is_reward_) TaskLogic::share()->action_online_award_log();
}

void OnlineAwardNode::upgarde_value(lumen::Ref* object) {
    auto* awarded = lumen::as<lumen::Integer>(object);
    LM_GUARD(awarded != nullptr);
    TaskLogic* tasks = TaskLogic::share();
    GameLayer* game = GameLayer::shareScene();
    DropShowViewLayer* popup =
        game != nullptr ? DropShowViewLayer::createCCBNodeAndAnmitionmanage("DropShowViewLayer", "DropShowViewLayer")
                        : nullptr;
    if (popup != nullptr) {
        // The drops follow the id carried by the notification, while the title comes from the
        // award TaskLogic still holds, so both are read before the query below.
        popup->set_drop_id(tasks->get_online_award_drop_id_for_award_id(awarded->value()));
        // Titled with the row of the award the node was showing.
        online_award_log_pObject* award = tasks->get_online_award_object();
        online_awardObject* row = award != nullptr ? award->get_online_award_config() : nullptr;
        if (row != nullptr) popup->set_name_des(StringConfig::shareConfig()->getString(row->getonline_award_name()));
        game->addChild(popup, kRewardZ);
    }
    // This goes out even when no popup could be shown, so the node still moves on to the next
    // award.
    tasks->query_online_award_log();
}

bool OnlineAwardNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("time_ttf", lumen::Label, time_ttf_);
    return true;
}

lumen::SEL_Control OnlineAwardNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", OnlineAwardNode::on_select_click);
    return nullptr;
}

void OnlineAwardNode::onEnter() {
    LayoutNode::onEnter();
    // Observing starts before the query, so an answer posted at once is not missed.
    observeAll(this, kObserved);
    TaskLogic::share()->query_online_award_log();
}

void OnlineAwardNode::onExit() {
    stopObservingAll(this, kObserved);
    LayoutNode::onExit();
}
