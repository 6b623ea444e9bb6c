/*
 * Shows how many blessings were used today and what the next one costs, and starts a blessing on a
 * click. The screen keeps no count of its own: each log notification makes upload_value read
 * TaskLogic again. A blessing's reply goes to award_done, which shows the gold and asks for the
 * log once more, so the count and price change only when that second reply arrives.
 */
#include "GameScene/CenterLayer/BlessingLayer.h"

#include "GameScene/CenterLayer/AwardMessageLayer.h"
#include "GameScene/CenterLayer/EventTabs.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "Util/TextFormat.h"
#include "Util/TimeUtil.h"
#include "engine/base/Guard.h"
#include "engine/base/Integer.h"

namespace {

const ObservedNotification kObserved[] = {
    {QUERY_BLESSING_LOG_NOTIFICATION, notification_selector(BlessingLayer::upload_value)},
    {ACTION_BLESSING_LOG_NOTIFICATION, notification_selector(BlessingLayer::award_done)},
};

constexpr int kFreeBlessings = 1;  // a count at or below it blesses for nothing
constexpr int kPriceStep = 2;

}  // namespace

BlessingLayer::~BlessingLayer() = default;

// The price of the next blessing after today's count: 0 and 1 give 0, 2 gives 2, 3 gives 4, and 10
// would give 18. The free case is split off because the formula would give -2 for a count of 0.
int BlessingLayer::priceAfter(int today) { return today <= kFreeBlessings ? 0 : (today - 1) * kPriceStep; }

int BlessingLayer::blessingsToday() {
    blessing_log_pObject* log = TaskLogic::share()->get_blessing_log_object();
    // The stored count belongs to the day of the last blessing, so it is used only if that day is
    // today. A count of 5 from yesterday reads as 0, and so does a missing log.
    if (log == nullptr || !TimeUtil::is_the_same_day(log->get_last_bless_date(), TimeUtil::get_system_tick_m()))
        return 0;
    return log->get_day_bless_count();
}

void BlessingLayer::upload_value(lumen::Ref*) {
    const int today = blessingsToday();
    if (number_ttf_) number_ttf_->setString(TextFormat::fill("%d/%d", {today, kMaxBlessings}));
    // Below the limit only the price is rewritten. At the limit there is no next price, so the
    // cost is hidden and the notice shown in its place.
    if (today < kMaxBlessings) {
        if (m_pCost_) m_pCost_->setString(TextFormat::fill("%d", {priceAfter(today)}));
        return;
    }
    // None left today: the button stays off on this screen.
    if (m_pCostNode_) m_pCostNode_->setVisible(false);
    if (m_pBlessingOver_) m_pBlessingOver_->setVisible(true);
    if (m_pBlessingBtn_) m_pBlessingBtn_->setEnabled(false);
}

void BlessingLayer::award_done(lumen::Ref* gold) {
    auto* value = lumen::as<lumen::Integer>(gold);
    // The amount is read from value further down, so this check has to stay ahead of it.
    LM_GUARD(value != nullptr);
    AwardMessageLayer* popup =
        AwardMessageLayer::createCCBNodeAndAnmitionmanage(AwardMessageLayer::kFile, AwardMessageLayer::kFile);
    if (popup != nullptr) {
        popup->set_add_gold(value->value());
        addChild(popup);
    }
    // Asked for even when the popup could not be created, because the count and price depend on
    // the new log, not on the popup.
    TaskLogic::share()->query_blessing_log();
}

// Only sends the request; the labels and the button stay as they are until the replies come.
void BlessingLayer::on_select_click(lumen::Ref*, unsigned) { TaskLogic::share()->action_blessing_log(); }

void BlessingLayer::on_takeGlod_click(lumen::Ref*, unsigned) { EventTabs::openTakeGold(); }

void BlessingLayer::on_hammer_click(lumen::Ref*, unsigned) { EventTabs::openHammer(); }

void BlessingLayer::on_close_click(lumen::Ref*, unsigned) { EventTabs::goHome(); }

bool BlessingLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("number_ttf", lumen::Label, number_ttf_);
    LAYOUT_MEMBER("m_pCost", lumen::Label, m_pCost_);
    LAYOUT_MEMBER("m_pCostNode", lumen::Node, m_pCostNode_);
    LAYOUT_MEMBER("m_pBlessingOver", lumen::Label, m_pBlessingOver_);
    LAYOUT_MEMBER("m_pBlessingBtn", lumen::Button, m_pBlessingBtn_);
    return true;
}

lumen::SEL_Control BlessingLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_click", BlessingLayer::on_select_click);
    LAYOUT_HANDLER("on_takeGlod_click", BlessingLayer::on_takeGlod_click);
    LAYOUT_HANDLER("on_hammer_click", BlessingLayer::on_hammer_click);
    LAYOUT_HANDLER("on_close_click", BlessingLayer::on_close_click);
    return nullptr;
}

void BlessingLayer::onEnter() {
    LayoutNode::onEnter();
    // Observers go in before the query, so a reply posted during the call still reaches
    // upload_value.
    observeAll(this, kObserved);
    TaskLogic::share()->query_blessing_log();
}

void BlessingLayer::onExit() {
    // Ends the observing begun in onEnter, so replies that arrive after the screen has left no
    // longer call into it.
    stopObservingAll(this, kObserved);
    LayoutNode::onExit();
}
