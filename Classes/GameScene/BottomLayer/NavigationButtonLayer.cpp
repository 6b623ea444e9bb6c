/*
 * Turns presses on the bottom bar into page swaps and keeps the task badge in step with TaskLogic.
 * Each click handler builds a fresh page and hands it to swapIn, which passes it to the shared
 * GameLayer at the z chosen for that page. The badge takes another path: between onEnter and
 * onExit the bar observes the task notification, and process_task_completed_count then reads the
 * count from TaskLogic, not from the notification's object.
 */
#include "GameScene/BottomLayer/NavigationButtonLayer.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/NewInstanceLayer.h"
#include "GameScene/CenterLayer/ShopLayer.h"
#include "GameScene/CenterLayer/TaskLayer.h"
#include "GameScene/CenterLayer/TeamLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Guard.h"
#include "engine/core/Engine.h"

namespace {

constexpr uint8_t kFullOpacity = 255;

// Makes the page the in-game root's current one; the root ignores it while
// a swap is under way.
void swapIn(lumen::Layer* page, int z) {
    // The caller has already built the page by now, so a press that the root ignores still costs
    // the building of a page.
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    if (page == nullptr) return;  // its layout could not be read (logged)
    game->replayerLayer(page, z);
}

}  // namespace

NavigationButtonLayer::~NavigationButtonLayer() = default;

void NavigationButtonLayer::onEnter() {
    LayoutNode::onEnter();
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    // Entering does not draw the badge itself; that waits for this notification.
    center.addObserver(this, notification_selector(NavigationButtonLayer::process_task_completed_count),
                       TASKLOGIC_QUERY_TASK_COMPLETELD_NOTFICATION);
    center.addObserver(this, notification_selector(NavigationButtonLayer::process_battle_copy_count),
                       ROLE_CARD_LIST_CHANGE);
    process_battle_copy_count(nullptr);
}

// Takes back both registrations of onEnter, so a bar off the stage is not called and entering
// again does not register it twice.
void NavigationButtonLayer::onExit() {
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    center.removeObserver(this, TASKLOGIC_QUERY_TASK_COMPLETELD_NOTFICATION);
    center.removeObserver(this, ROLE_CARD_LIST_CHANGE);
    LayoutNode::onExit();
}

void NavigationButtonLayer::process_battle_copy_count(lumen::Ref*) {}

void NavigationButtonLayer::process_task_completed_count(lumen::Ref*) {
    const int count = TaskLogic::share()->get_task_completed();
    // A count of 3 shows "3"; zero or less empties the text.
    if (take_award_count_ttf_) take_award_count_ttf_->setString(count > 0 ? NodexUtil::intValueToString(count) : "");
    if (!m_pTaskNode_) return;
    const int children = static_cast<int>(m_pTaskNode_->childCount());
    // Children are found by tag, from 1 up to their number. With three children tagged 1, 2 and 5,
    // tag 3 is skipped as missing and 5 is never reached, so the tags must run from 1 without
    // gaps.
    for (int tag = 1; tag <= children; ++tag) {
        lumen::Node* child = m_pTaskNode_->childByTag(tag);
        if (child == nullptr) continue;
        // Ends the endless blink of an earlier count; without this each notification would add
        // another blink to the same child.
        child->stopAllActions();
        if (count <= 0) {
            // A stopped blink can leave the child anywhere between opacity 100 and 255, so it is
            // brought back to full. Only the child with tag 1 stays visible when nothing waits.
            child->runAction(lumen::FadeTo::create(kSettleSeconds, kFullOpacity));
            if (tag != 1) child->setVisible(false);
        } else {
            child->setVisible(true);
            // One round takes a second: 0.5 s down to 100, then 0.5 s back to 255.
            child->runAction(lumen::RepeatForever::create(
                lumen::Sequence::create({lumen::FadeTo::create(kBlinkSeconds, kBlinkOpacity),
                                         lumen::FadeTo::create(kBlinkSeconds, kFullOpacity)})));
        }
    }
}

void NavigationButtonLayer::on_home_page_click(lumen::Ref*, unsigned) {
    swapIn(HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer"), kHomeZ);
}

void NavigationButtonLayer::on_instance_click(lumen::Ref*, unsigned) {
    swapIn(NewInstanceLayer::createCCBNodeAndAnmitionmanage("NewInstanceLayer", "NewInstanceLayer"), kInstanceZ);
}

void NavigationButtonLayer::on_reward_click(lumen::Ref*, unsigned) {
    swapIn(TaskLayer::createCCBNodeAndAnmitionmanage("TaskLayer", "TaskLayer"), kTaskZ);
}

void NavigationButtonLayer::on_shop_click(lumen::Ref*, unsigned) {
    // At z 3 the shop lies over the top status bar (z 2) but still under this bar (z 4).
    swapIn(ShopLayer::createCCBNodeAndAnmitionmanage("ShopLayer", "ShopLayer"), GameLayer::kPageZ);
}

void NavigationButtonLayer::on_team_click(lumen::Ref*, unsigned) {
    swapIn(TeamLayer::createCCBNodeAndAnmitionmanage("TeamLayer", "TeamLayer"), kTeamZ);
}

bool NavigationButtonLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pTaskNode", lumen::Node, m_pTaskNode_);
    LAYOUT_MEMBER("home_btn", lumen::Button, home_btn_);
    LAYOUT_MEMBER("team_btn", lumen::Button, team_btn_);
    LAYOUT_MEMBER("copy_btn", lumen::Button, copy_btn_);
    LAYOUT_MEMBER("task_btn", lumen::Button, task_btn_);
    LAYOUT_MEMBER("shop_btn", lumen::Button, shop_btn_);
    LAYOUT_MEMBER("take_award_count_ttf", lumen::Label, take_award_count_ttf_);
    return true;
}

lumen::SEL_Control NavigationButtonLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_home_page_click", NavigationButtonLayer::on_home_page_click);
    LAYOUT_HANDLER("on_instance_click", NavigationButtonLayer::on_instance_click);
    LAYOUT_HANDLER("on_reward_click", NavigationButtonLayer::on_reward_click);
    LAYOUT_HANDLER("on_shop_click", NavigationButtonLayer::on_shop_click);
    LAYOUT_HANDLER("on_team_click", NavigationButtonLayer::on_team_click);
    return nullptr;
}
