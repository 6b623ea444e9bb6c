/*
 * Turns the role record and two server replies into the popup's text lines. Entering fills the
 * fixed figures through upload_value, which also stores role_, and then sends both queries. The
 * replies only store moments in time: the regeneration pair for stamina and for activity, and the
 * truce and protection ends. A tick each second subtracts the current time from those moments and
 * writes the remainders, so the replies themselves draw nothing. role_ has to be set before the
 * detail reply is handled, or that reply is dropped.
 */
#include "GameScene/TopLayer/RoleDetailLayer.h"

#include <algorithm>

#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/GiftCodeInputNode.h"
#include "MsgObject/BaseReusltData.h"
#include "PoCpp/role_buff_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "Protocol/QueryActionManage.h"
#include "Util/NodexUtil.h"
#include "engine/base/Array.h"
#include "engine/platform/Log.h"

namespace {

// Longer times show their hours.
constexpr int64_t kHourSeconds = 3600;

// A label the layout did not supply is skipped, so a layout may leave out lines.
void show(lumen::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

std::string number(int value) { return NodexUtil::intValueToString(value); }

// An end already past, or one still at its initial 0, gives 0 and not a negative time. The
// subtraction is done in 64 bits and only the difference is narrowed to int.
int secondsLeft(int64_t end, int64_t now) { return static_cast<int>(std::max<int64_t>(end - now, 0)); }

// The switch is at exactly one hour: 3599 seconds use the minute format, 3600 the hour format.
std::string minutesOrHours(int seconds) {
    return seconds >= kHourSeconds ? NodexUtil::timeToStringHour(seconds) : NodexUtil::timeToStringMinute(seconds);
}

// The reply's data object, when the reply succeeded.
lumen::Ref* succeededData(lumen::Ref* result) {
    // The cast gives null for a null result or for another type, and a return code other than 0
    // counts as a failure. The callers' own dynamic_cast accepts the null returned here, so one
    // check after it covers each of these cases.
    auto* reply = dynamic_cast<BaseReusltData*>(result);
    if (reply == nullptr || reply->get_reuslt_ret() != 0) return nullptr;
    return reply->get_reuslt_data_object();
}

}  // namespace

RoleDetailLayer::~RoleDetailLayer() = default;

void RoleDetailLayer::onEnter() {
    LayoutNode::onEnter();
    // Runs before the queries because process_role_detail needs role_ to work out its times.
    upload_value();
    QueryActionManage* queries = QueryActionManage::shareManager();
    // Each handler is registered before its query is sent, so a reply cannot come while no one is
    // listening.
    queries->register_target_query_role_detail(this, sinvocation_selector(RoleDetailLayer::process_role_detail));
    queries->query_send_logic_role_detail();
    queries->register_target_query_role_buff_list(this, sinvocation_selector(RoleDetailLayer::process_role_buff));
    queries->query_send_logic_role_buff_list();
    schedule(timer_selector(RoleDetailLayer::update_time), kTickSeconds);
}

void RoleDetailLayer::onExit() {
    // Both query handlers go (the managers may be gone already when the
    // game ends).
    RequestManager::removeTargetEverywhere(this);
    LayoutNode::onExit();
}

// Stores the role in role_ for the reply handler and the ticks, then writes the figures. Without a
// role the labels keep the text they have. The title row, the level row and the team list may each
// be null; they then show as an empty text, 0 and 0.
void RoleDetailLayer::upload_value() {
    CoreData* state = CoreData::shareCoreData();
    role_ = state->get_my_role_info();
    if (!role_) return;
    const role_titleObject* title = role_->get_role_title_config();
    const role_expObject* level = role_->get_exp_config();
    lumen::Array* team = state->get_my_card_team_list();
    show(name_ttf_.get(), role_->get_name());
    show(lvl_ttf_.get(), number(role_->get_level()));
    show(title_ttf_.get(),
         title != nullptr ? StringConfig::shareConfig()->getString(title->getrole_title_name()) : std::string());
    // The command the team uses over the command the level allows, for example "12/40".
    show(captain_ttf_.get(),
         number(role_->get_team_command()) + "/" + number(level != nullptr ? level->getrole_exp_command() : 0));
    show(gold_ttf_.get(), number(role_->get_gold()));
    show(diamond_ttf_.get(), number(role_->get_diamond()));
    show(hp_ttf_.get(), number(role_->get_stamina()));
    show(energy_ttf_.get(), number(role_->get_activity()));
    show(vip_ttf_.get(), number(role_->get_vip_level()));
    show(exp_ttf_.get(), number(role_->get_exp()));
    show(prestige_ttf_.get(), number(role_->get_prestige()));
    show(exp_pool_ttf_.get(), number(role_->get_card_exp()));
    show(team_count_ttf_.get(), number(team != nullptr ? static_cast<int>(team->count()) : 0));
}

// Both times count from the last check, not from now. With lastCheck 1000, value 7 and maximum 10,
// next is 1600 and full is 1000 + 3 * 600 = 2800. A value above the maximum puts full before
// lastCheck, which secondsLeft later shows as 0. The cast to 64 bits comes before the
// multiplication, so the product cannot overflow an int.
RoleDetailLayer::Regeneration RoleDetailLayer::regenerationFrom(int64_t lastCheck, int value, int maximum) {
    Regeneration regeneration;
    regeneration.next = lastCheck + kPointSeconds;
    regeneration.full = lastCheck + static_cast<int64_t>(maximum - value) * kPointSeconds;
    return regeneration;
}

void RoleDetailLayer::process_role_detail(lumen::Ref*, lumen::Ref* result) {
    // A refused reply leaves the count-downs as they are.
    auto* detail = dynamic_cast<role_detail_pObject*>(succeededData(result));
    if (detail == nullptr || !role_) return;
    stamina_ = regenerationFrom(detail->get_last_check_stamina(), role_->get_stamina(), role_->get_max_stamina());
    activity_ = regenerationFrom(detail->get_last_check_activity(), role_->get_activity(), role_->get_max_activity());
}

// Picks the two shown buff types out of the list and ignores the others. A type missing from the
// list leaves its stored end time unchanged, and of two entries with the same type the later one
// counts.
void RoleDetailLayer::process_role_buff(lumen::Ref*, lumen::Ref* result) {
    auto* reply = dynamic_cast<BaseReusltData*>(result);
    auto* buffs = reply != nullptr ? dynamic_cast<lumen::Array*>(reply->get_reuslt_data_object()) : nullptr;
    if (buffs == nullptr) return;
    for (lumen::Ref* item : *buffs) {
        auto* buff = dynamic_cast<role_buff_pObject*>(item);
        if (buff == nullptr) continue;
        if (buff->get_buff_type() == kTruceBuff) truce_end_ = buff->get_end_time();
        if (buff->get_buff_type() == kProtectionBuff) protection_end_ = buff->get_end_time();
    }
}

// Changes regeneration.next when it lies in the past, so the next tick starts from the moved time.
// The step is made even at the maximum, where the result is 0; if the value drops later, the count
// goes on in the same rhythm.
int RoleDetailLayer::secondsToNextPoint(Regeneration& regeneration, int64_t now, int value, int maximum) {
    int64_t left = regeneration.next - now;
    if (left < 0) {
        // Whole periods passed since the point was due (also while the popup
        // was not counting): the next point is the first one still ahead.
        const int64_t periods = (-left + kPointSeconds - 1) / kPointSeconds;
        // The division rounds up. With next 1000 and now 2300, left is -1300, periods is 1899 /
        // 600 = 3, next becomes 2800 and 500 seconds remain. Exactly 600 seconds late gives one
        // period and 0 seconds left; one second late gives 599.
        regeneration.next += periods * kPointSeconds;
        left = regeneration.next - now;
    }
    return value >= maximum ? 0 : static_cast<int>(left);
}

// Writes both lines of one value. Only next may be moved on here; full stays fixed until another
// detail reply, and its line stops at 0.
void RoleDetailLayer::showCountDown(lumen::Label* nextLine, lumen::Label* fullLine, Regeneration& regeneration,
                                    int64_t now, int value, int maximum) {
    const int next = secondsToNextPoint(regeneration, now, value, maximum);
    lumen::logDebug("%d", next);
    show(nextLine, NodexUtil::timeToStringMinute(next));
    show(fullLine, minutesOrHours(secondsLeft(regeneration.full, now)));
}

void RoleDetailLayer::update_time(float) {
    // The time is read once, so the lines written in this tick agree with each other.
    const int64_t now = CoreData::shareCoreData()->getNowTime().seconds;
    // The values are read from role_ on each tick, so a point gained or spent since the popup
    // opened counts here. Without a role the value and the maximum are both 0, which counts as
    // full and shows 0 for the next point.
    const int stamina = role_ ? role_->get_stamina() : 0;
    const int maxStamina = role_ ? role_->get_max_stamina() : 0;
    const int activity = role_ ? role_->get_activity() : 0;
    const int maxActivity = role_ ? role_->get_max_activity() : 0;
    showCountDown(hp_next_time_ttf_.get(), hp_next_all_time_ttf_.get(), stamina_, now, stamina, maxStamina);
    showCountDown(energy_next_time_ttf_.get(), energy_next_all_time_ttf_.get(), activity_, now, activity, maxActivity);
    show(truce_ttf_.get(), NodexUtil::timeToStringHour(secondsLeft(truce_end_, now)));
    show(protected_ttf_.get(), NodexUtil::timeToStringHour(secondsLeft(protection_end_, now)));
}

void RoleDetailLayer::on_back_click(lumen::Ref*, unsigned) { detach(true); }

void RoleDetailLayer::onTouchEnded(lumen::Touch*) {
    // Only touches that began on the popup and that no button took get here.
    detach(true);
}

// The factory may return null, and then nothing opens. As a child of this popup the entry leaves
// the stage together with it.
void RoleDetailLayer::on_gift_click(lumen::Ref*, unsigned) {
    if (GiftCodeInputNode* gift =
            GiftCodeInputNode::createCCBNodeAndAnmitionmanage("GiftCodeInputNode", "GiftCodeInputNode")) {
        addChild(gift);
    }
}

// Binds the layout's named nodes to the members. The quoted names have to match the layout; a
// label left unbound is passed over by show().
bool RoleDetailLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("lvl_ttf", lumen::Label, lvl_ttf_);
    LAYOUT_MEMBER("title_ttf", lumen::Label, title_ttf_);
    LAYOUT_MEMBER("captain_ttf", lumen::Label, captain_ttf_);
    LAYOUT_MEMBER("gold_ttf", lumen::Label, gold_ttf_);
    LAYOUT_MEMBER("diamond_ttf", lumen::Label, diamond_ttf_);
    LAYOUT_MEMBER("hp_ttf", lumen::Label, hp_ttf_);
    LAYOUT_MEMBER("hp_next_time_ttf", lumen::Label, hp_next_time_ttf_);
    LAYOUT_MEMBER("hp_next_all_time_ttf", lumen::Label, hp_next_all_time_ttf_);
    LAYOUT_MEMBER("energy_ttf", lumen::Label, energy_ttf_);
    LAYOUT_MEMBER("energy_next_time_ttf", lumen::Label, energy_next_time_ttf_);
    LAYOUT_MEMBER("energy_next_all_time_ttf", lumen::Label, energy_next_all_time_ttf_);
    LAYOUT_MEMBER("vip_ttf", lumen::Label, vip_ttf_);
    LAYOUT_MEMBER("exp_ttf", lumen::Label, exp_ttf_);
    LAYOUT_MEMBER("prestige_ttf", lumen::Label, prestige_ttf_);
    LAYOUT_MEMBER("exp_pool_ttf", lumen::Label, exp_pool_ttf_);
    LAYOUT_MEMBER("team_count_ttf", lumen::Label, team_count_ttf_);
    LAYOUT_MEMBER("truce_ttf", lumen::Label, truce_ttf_);
    LAYOUT_MEMBER("protected_ttf", lumen::Label, protected_ttf_);
    return true;
}

// Links the layout's handler names to the methods; a name not listed here gives null.
lumen::SEL_Control RoleDetailLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", RoleDetailLayer::on_back_click);
    LAYOUT_HANDLER("on_gift_click", RoleDetailLayer::on_gift_click);
    return nullptr;
}
