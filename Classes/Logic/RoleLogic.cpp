/*
 * Sends the role requests, handles their replies through one handler table, and answers questions
 * about today's purchases and the free draw. The skill list is the one reply stored in this
 * object; the role's details are read from CoreData each time, so the check_ methods follow
 * whatever was stored there last. Handlers first let the table deal with a failed reply and go on
 * only when it reports none. The guide reply is the one that branches: it either announces the end
 * of the guide or opens a step on the main scene.
 */
#include "Logic/RoleLogic.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "GameData/CoreData.h"
#include "MainScene.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_skill_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "Util/TimeUtil.h"
#include "engine/platform/Log.h"

namespace {

RoleLogic* s_instance = nullptr;

constexpr const char* kSkillMember = "game_role_skill";
constexpr const char* kGuideValueKey = "new_guide_value";

// The selector is the key by which a handler finds its row again, so the two have to stay in step.
// A null notification marks a handler that posts nothing. Setting a skill is the one request whose
// error alert depends on the guide.
const LogicHandler kHandlers[] = {
    {LogicHandler::action, KIND_KEY(ACTION_SET_ROLE_SKILL),
     sinvocation_selector(RoleLogic::process_set_role_union_skill), ROLE_LOGIC_ACTION_SET_ROLE_SKILL_NOTIFICATION,
     LogicError::alertOutsideGuide},
    {LogicHandler::action, KIND_KEY(ACTION_UPGRADE_ROLE_SKILL),
     sinvocation_selector(RoleLogic::process_upgrade_role_skill), ROLE_LOGIC_ACTION_UPGRADE_SKILL_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_ROLE_SKILL_LIST),
     sinvocation_selector(RoleLogic::process_role_union_skill_list), ROLE_LOGIC_QUERY_SKILL_LIST_NOTIFICATION,
     LogicError::alert},
    // The query's result step keeps the details in the player state.
    {LogicHandler::query, KIND_KEY(QUERY_ROLE_DETAIL), sinvocation_selector(RoleLogic::process_role_info_detail),
     nullptr, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_SET_NEW_GUIDE_VALUE),
     sinvocation_selector(RoleLogic::process_set_new_guide_value), nullptr, LogicError::alert},
    // Posted only when the guide is over.
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_NEW_GUIDE_VALUE),
     sinvocation_selector(RoleLogic::process_query_new_guide_value), newbie_guide_over, LogicError::alert},
};

// The result can be null, and the callers below test it before reading; a new caller has to do the
// same.
role_detail_pObject* detail() { return CoreData::shareCoreData()->get_my_role_detail(); }

// A count of today's purchases: the stored count when the last purchase was today, else 0.
int todaysCount(int last_time, int count) { return TimeUtil::is_the_same_day(last_time) ? count : 0; }

}  // namespace

const LogicHandlerTable& RoleLogic::handlers() {
    static const LogicHandlerTable table(kHandlers);
    return table;
}

RoleLogic* RoleLogic::share() {
    return Singletons::instance(s_instance, &RoleLogic::clear, [] {
        auto* logic = new RoleLogic();
        logic->init();
        return logic;
    });
}

void RoleLogic::clear() { Singletons::release(s_instance); }

void RoleLogic::init() { handlers().registerAll(this); }

void RoleLogic::release() {
    handlers().unregisterAll(this);
    lumen::Ref::release();
}

// The RefPtr member shares ownership, so the list outlives the caller's reference. Null is
// accepted and empties the member, and setting the list already held changes nothing.
void RoleLogic::set_role_skill_list(lumen::Array* list) {
    if (role_skill_list_ != list) role_skill_list_ = list;
}

void RoleLogic::query_role_union_skill_list() { QueryActionManage::shareManager()->query_send_logic_role_skill_list(); }

void RoleLogic::action_set_role_union_skill(int role_skill_id) {
    ActionManage::shareManager()->action_send_logic_set_role_skill(role_skill_id);
}

void RoleLogic::action_upgrade_role_skill(int role_skill_id) {
    ActionManage::shareManager()->action_send_logic_upgrade_role_skill(role_skill_id);
}

void RoleLogic::query_role_info_detail() { QueryActionManage::shareManager()->query_send_logic_role_detail(); }

void RoleLogic::action_set_new_guide_value(int step) {
    ActionManage::shareManager()->action_send_logic_set_new_guide_value(step);
}

void RoleLogic::query_new_guide_value() { QueryActionManage::shareManager()->query_send_logic_query_new_guide_value(); }

void RoleLogic::process_set_role_union_skill(lumen::Ref*, lumen::Ref* result) {
    handlers().plain(sinvocation_selector(RoleLogic::process_set_role_union_skill), result);
}

void RoleLogic::process_upgrade_role_skill(lumen::Ref*, lumen::Ref* result) {
    handlers().plain(sinvocation_selector(RoleLogic::process_upgrade_role_skill), result);
}

void RoleLogic::process_role_union_skill_list(lumen::Ref*, lumen::Ref* result) {
    // A failed reply keeps the skills the screen already shows.
    const SEL_SInvocation handler = sinvocation_selector(RoleLogic::process_role_union_skill_list);
    if (handlers().failed(handler, result)) return;
    // The list is stored before the post, so a listener that calls get_role_skill_list from its
    // notification gets the new skills.
    set_role_skill_list(logic::records<role_skill_pObject>(logic::replyOf(result)->get_reuslt_data(), kSkillMember));
    handlers().post(handler);
}

// The return value is dropped on purpose: the call is made for its error report, and success needs
// no further step here.
void RoleLogic::process_role_info_detail(lumen::Ref*, lumen::Ref* result) {
    handlers().failed(sinvocation_selector(RoleLogic::process_role_info_detail), result);
}

void RoleLogic::process_set_new_guide_value(lumen::Ref*, lumen::Ref* result) {
    if (handlers().failed(sinvocation_selector(RoleLogic::process_set_new_guide_value), result)) return;
    lumen::logDebug("%s", logic::replyOf(result)->get_reuslt_all_data().c_str());
}

void RoleLogic::process_query_new_guide_value(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation handler = sinvocation_selector(RoleLogic::process_query_new_guide_value);
    if (handlers().failed(handler, result)) return;
    const std::string payload = logic::replyOf(result)->get_reuslt_data();
    const int value = NodexJson::parsetToKeyInt(payload, kGuideValueKey);
    // The value picks one of three ways: 801 posts the end of the guide, 0 opens step 80 for a new
    // role, and another value such as 240 resumes at that same step. Without a main scene the step
    // is not opened and nothing is posted, so a later query is needed to start it.
    if (value == kGuideOver) {
        handlers().post(handler);
    } else if (MainScene* scene = MainScene::shareScene()) {
        scene->add_newbie_guide(value == 0 ? kFirstGuideStep : value);
    }
    lumen::logDebug("%s", payload.c_str());
}

// Without role details the last draw counts as time 0, long before today, so the answer is true.
bool RoleLogic::check_free_take_card() {
    role_detail_pObject* role = detail();
    return !TimeUtil::is_the_same_day(role != nullptr ? role->get_last_take_card_diamond_free() : 0);
}

// Counts elapsed time, not calendar days as check_free_take_card does, so the two can differ for
// one draw. With a last draw at 1000000 and a clock of 1050000, 1000000 + 172800 - 1050000 leaves
// 122800. The sum is made in 64 bits so a large time cannot overflow, and a finished count-down is
// raised to 0 before the cast.
int RoleLogic::check_free_take_card_time() {
    role_detail_pObject* role = detail();
    const int64_t last = role != nullptr ? role->get_last_take_card_diamond_free() : 0;
    const int64_t left = last + kFreeDrawSeconds - TimeUtil::get_system_tick_m();
    return static_cast<int>(std::max<int64_t>(left, 0));
}

// The stored count is not reset at midnight by this code; it is ignored once its purchase day has
// passed. A stored 99 from yesterday therefore reads as 0, as do missing details.
int RoleLogic::check_curr_day_add_activity_count() {
    role_detail_pObject* role = detail();
    return role != nullptr ? todaysCount(role->get_last_add_activity(), role->get_last_add_activity_count()) : 0;
}

// The limit itself is refused: a count of 98 still allows a purchase, 99 does not.
bool RoleLogic::check_curr_day_add_activity() { return check_curr_day_add_activity_count() < kActivityPerDay; }

int RoleLogic::check_curr_day_add_stamina_count() {
    role_detail_pObject* role = detail();
    return role != nullptr ? todaysCount(role->get_last_add_stamina(), role->get_last_add_stamina_count()) : 0;
}

// Works like the activity check with its own limit: 29 purchases today allow one more, 30 do not.
bool RoleLogic::check_curr_day_add_stamina() { return check_curr_day_add_stamina_count() < kStaminaPerDay; }
