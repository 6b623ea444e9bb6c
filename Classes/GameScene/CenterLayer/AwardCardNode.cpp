/*
 * Fills a draw panel with its prices and runs the free draw's count-down. The draw kind picks the
 * price row, so it must be set before the panel enters the stage, where onEnter calls loadUI; a
 * diamond panel goes on to reLoadTimer. All three buttons end in post, which shares one enable
 * flag between them.
 */
#include "GameScene/CenterLayer/AwardCardNode.h"

#include "GameData/LoadConfig.h"
#include "GameData/card_takeObject.h"
#include "Logic/RoleLogic.h"
#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"

AwardCardNode::~AwardCardNode() = default;

void AwardCardNode::loadUI() {
    card_takeObject* row = LoadConfig::load_card_take(node_type_);
    if (row == nullptr) return;
    const int cost = row->getcard_take_cost();
    // With a cost of 300, ten diamond draws show 300 * 10 - 200 = 2800, while ten friend draws
    // show the full 3000.
    const int ten = node_type_ == E_NodeType_Diamond ? cost * 10 - kTenDiamondDiscount : cost * 10;
    if (sell_value_ttf_) sell_value_ttf_->setString(NodexUtil::intValueToString(cost));
    if (m_pTenLable_) m_pTenLable_->setString(NodexUtil::intValueToString(ten));
    if (node_type_ == E_NodeType_Diamond) reLoadTimer();
}

void AwardCardNode::reLoadTimer() {
    RoleLogic* role = RoleLogic::share();
    // The remaining time is read once from RoleLogic; from here Timer counts it down locally, one
    // per tick.
    count_down_ = role->check_free_take_card_time();
    const bool free = role->check_free_take_card();
    if (m_pFreeTime_) {
        m_pFreeTime_->setVisible(!free);
        m_pFreeTime_->setString(NodexUtil::timeToStringHour(count_down_));
    }
    if (m_pFreeBtn_) m_pFreeBtn_->setEnabled(free);
    // Stopping first lets the screen call this again at any time: a running timer is replaced, and
    // a free draw leaves none ticking.
    unschedule(timer_selector(AwardCardNode::Timer));
    if (!free) schedule(timer_selector(AwardCardNode::Timer), kTimerSeconds);
}

// From 2, the first tick shows 1 and the second reaches 0, which hides the clock, enables the free
// button and stops the timer. A count that started at 0 or below also ends on its first tick, and
// is set back to 0.
void AwardCardNode::Timer(float) {
    --count_down_;
    if (count_down_ > 0) {
        if (m_pFreeTime_) m_pFreeTime_->setString(NodexUtil::timeToStringHour(count_down_));
        return;
    }
    count_down_ = 0;
    if (m_pFreeTime_) m_pFreeTime_->setVisible(false);
    if (m_pFreeBtn_) m_pFreeBtn_->setEnabled(true);
    unschedule(timer_selector(AwardCardNode::Timer));
}

void AwardCardNode::post(const char* notification) {
    if (!take_card_enable_) return;
    // Cleared before posting, so an observer that enables the panel again during the call is not
    // overruled afterwards.
    take_card_enable_ = false;
    lumen::Engine::current()->notifications().post(notification, this);
}

void AwardCardNode::on_select_click(lumen::Ref*, unsigned) { post(AWARDCARDNODE_NOTIFICATION); }

void AwardCardNode::on_takeTenCard_click(lumen::Ref*, unsigned) { post(AWARDTENCARDNODE_NOTIFICATION); }

void AwardCardNode::on_free_click(lumen::Ref*, unsigned) { post(AWARDFREECARDNODE_NOTIFICATION); }

void AwardCardNode::onEnter() {
    LayoutNode::onEnter();
    loadUI();
}

bool AwardCardNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("sell_value_ttf", lumen::Label, sell_value_ttf_);
    LAYOUT_MEMBER("m_pTenLable", lumen::Label, m_pTenLable_);
    LAYOUT_MEMBER("m_pFreeTime", lumen::Label, m_pFreeTime_);
    LAYOUT_MEMBER("m_pFreeBtn", lumen::Button, m_pFreeBtn_);
    LAYOUT_MEMBER("m_pTakeCardBtn", lumen::Button, m_pTakeCardBtn_);
    return true;
}

lumen::SEL_Control AwardCardNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", AwardCardNode::on_select_click);
    LAYOUT_HANDLER("on_takeTenCard_click", AwardCardNode::on_takeTenCard_click);
    LAYOUT_HANDLER("on_free_click", AwardCardNode::on_free_click);
    return nullptr;
}
