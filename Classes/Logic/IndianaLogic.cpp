/*
 * Sends the requests for the tower, robbing, arena and instance battles, and keeps what the
 * replies bring for the screens to read. A sender passes its arguments to one of the two request
 * managers. The reply comes back later to the handler registered for it in kRows, which stops on
 * an error, stores the parsed result and then posts. Tower, rob, arena and instance battles share
 * one launch request, and its reply opens the battle page. The tower getters work from the last
 * stored log, so they give 0 until one has arrived. share() runs init() on a new instance, because
 * without registration no reply would reach the handlers.
 */
#include "Logic/IndianaLogic.h"

#include <algorithm>
#include <string>

#include "GameData/CoreData.h"
#include "GameData/LoadConfig.h"
#include "GameLayer.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/battle_pass_level_rank_pObject.h"
#include "PoCpp/other_role_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Util/CollectionsUtil.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "Util/TimeUtil.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "engine/base/Guard.h"
#include "engine/base/Integer.h"
#include "engine/platform/Log.h"

namespace {

// Holds the instance between share() and clear(); both hand it to Singletons rather than testing
// it themselves.
IndianaLogic* s_instance = nullptr;

// The members of the list replies' elements and of the arena reply.
constexpr const char* kRankMember = "game_battle_pass_level_rank";
// The rob, enemy, arena and arena top replies all keep their role under this member, so one parser
// call serves them.
constexpr const char* kRoleMember = "role";
// The arena reply is one object with two parts: the roles to challenge under this key, and the
// player's own arena record under the next.
constexpr const char* kArenaRoles = "query_role_list";
constexpr const char* kArenaStanding = "game_arena_role";

// Ties a request kind to its handler, its notification and its way of showing errors. Handlers
// pass their own selector to failed(), post() and plain(), and that selector is what identifies
// the row, so a handler must pass its own and not a neighbour's. The tower reset and wipe rows
// have a null notification because their handlers ask for the log again instead of posting.
const LogicHandler kRows[] = {
    {LogicHandler::query, KIND_KEY(QUERY_BATTLE_PASS_LEVEL_LOG),
     sinvocation_selector(IndianaLogic::process_battle_pass_level_log), BATTLE_PASS_LEVEL_LOG_NOTIFITION,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_ROB_ROLE), sinvocation_selector(IndianaLogic::process_query_rob),
     BATTLE_ROB_NOTIFICATION, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_BATTLE_PASS_LEVEL_RANK_LIST),
     sinvocation_selector(IndianaLogic::process_query_battle_pass_level_rank_list), BATTLE_PASS_LEVEL_RANK_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_BATTLE_LAUNCH_BATTLE),
     sinvocation_selector(IndianaLogic::process_battle_info), INDIANALOGIC_BATTLE_INFO_NOTIFICATION, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_BATTLE_PASS_LEVEL_RESET),
     sinvocation_selector(IndianaLogic::process_battle_pass_level_reset), nullptr, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_BATTLE_PASS_LEVEL_WIPE),
     sinvocation_selector(IndianaLogic::process_battle_pass_level_wipe), nullptr, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_BATTLE_PASS_LEVEL_WIPE_GET_AWARD),
     sinvocation_selector(IndianaLogic::process_battle_pass_level_wipe_get_award), nullptr, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_RELATION_ENEMY_LIST),
     sinvocation_selector(IndianaLogic::process_relation_enemy_list), RELATION_ENEMY_NOTIFICATION, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_ARENA_CAN_CHALLENGE),
     sinvocation_selector(IndianaLogic::process_query_arena_can_challenge), ARENA_CHALLAGE_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_ARENA_TOP), sinvocation_selector(IndianaLogic::process_query_arena_top),
     ARENA_TOP_NOTIFICATION, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_ROLE_IN_BATTLE),
     sinvocation_selector(IndianaLogic::process_query_role_in_battle), INDIANALOGIC_BATTLE_IN_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_GET_RANK_AWARD), sinvocation_selector(IndianaLogic::process_rank_reward),
     rank_reward_callback, LogicError::alert},
};

ActionManage* actions() { return ActionManage::shareManager(); }
QueryActionManage* queries() { return QueryActionManage::shareManager(); }

// The battle id the launch and in-battle result steps left in the reply.
int battleIdOf(BaseReusltData* reply) {
    // A result object that does not come out as an Integer gives 0, the same value
    // process_query_role_in_battle reads as no running battle.
    auto* id = lumen::as<lumen::Integer>(reply->get_reuslt_data_object());
    return id != nullptr ? id->value() : 0;
}

// A new array of the elements, last first.
lumen::Array* reversed(lumen::Array* list) {
    // The index is unsigned, so the loop counts down from count() and reads one below it. Three
    // elements are read at 2, 1 and 0, and an empty list never enters the loop. The list passed in
    // keeps its order.
    lumen::Array* out = lumen::Array::create();
    for (size_t at = list->count(); at > 0; --at) out->append(list->at(at - 1));
    return out;
}

}  // namespace

// The table is built on the first call and shared from then on, so registration and the handlers
// work from the same rows.
const LogicHandlerTable& IndianaLogic::handlers() {
    static const LogicHandlerTable table(kRows);
    return table;
}

IndianaLogic* IndianaLogic::share() {
    // The lambda registers the handlers before it returns the new object, so a caller can send a
    // request at once and its reply has somewhere to go.
    return Singletons::instance(s_instance, &IndianaLogic::clear, [] {
        auto* logic = new IndianaLogic();
        logic->init();
        return logic;
    });
}

void IndianaLogic::clear() { Singletons::release(s_instance); }

void IndianaLogic::init() { handlers().registerAll(this); }

void IndianaLogic::release() {
    // Handlers come off first, since the base call may destroy the object and a later reply would
    // then reach freed memory. This happens on every release(), not just the last, so code that
    // merely borrows the instance must not retain and release it. The base call is qualified
    // because a plain release() would call this method again.
    handlers().unregisterAll(this);
    lumen::Ref::release();
}

// --- senders

void IndianaLogic::query_role_in_battle() { queries()->query_send_logic_role_in_battle(); }

void IndianaLogic::query_battle_pass_level_log() { queries()->query_send_logic_battle_pass_level_log(); }

void IndianaLogic::query_indiana(int rob_kind) { queries()->query_send_logic_query_rob_role(rob_kind); }

void IndianaLogic::query_battle_pass_level_rank_list() { queries()->query_send_logic_battle_pass_level_rank_list(); }

void IndianaLogic::action_battle_pass_level(int level) {
    // The launch request takes the battle kind, then its target, here the tower level. The last
    // three arguments belong to other kinds and stay 0. The reply comes to process_battle_info
    // whatever the kind.
    actions()->action_send_logic_battle_launch_battle(kPassLevel, level, 0, 0, 0);
}

void IndianaLogic::action_battle_pass_level_reset() { actions()->action_send_logic_battle_pass_level_reset(); }

void IndianaLogic::action_battle_pass_level_wipe(int level) {
    actions()->action_send_logic_battle_pass_level_wipe(level);
}

void IndianaLogic::action_battle_pass_level_wipe_get_award() {
    actions()->action_send_logic_battle_pass_level_wipe_get_award();
}

void IndianaLogic::action_battle_rob(int role_id, int role_rob, int rob_type) {
    // Robbing fills the last two arguments, which the other kinds leave at 0; the third, used for
    // an invited account, stays 0.
    actions()->action_send_logic_battle_launch_battle(kRob, role_id, 0, role_rob, rob_type);
}

void IndianaLogic::query_relation_enemy_list() { queries()->query_send_logic_relation_enemy_list(); }

void IndianaLogic::query_arena_can_challenge() { queries()->query_send_logic_query_arena_can_challenge(); }

void IndianaLogic::query_arena_top() { queries()->query_send_logic_query_arena_top(); }

void IndianaLogic::action_battle_arena(int role_id) {
    actions()->action_send_logic_battle_launch_battle(kArena, role_id, 0, 0, 0);
}

void IndianaLogic::action_rank_reward() { actions()->action_send_logic_get_rank_award(); }

void IndianaLogic::action_battle_copy(int node_id, int invited_account_id) {
    // The target is the node, and the third argument carries the invited account, which only this
    // kind of launch uses.
    actions()->action_send_logic_battle_launch_battle(kBattleCopy, node_id, invited_account_id, 0, 0);
}

// --- the tower

battle_pass_levelObject* IndianaLogic::levelRow() const {
    return battle_pass_level_log_ ? battle_pass_level_log_->get_battle_pass_level_config() : nullptr;
}

int IndianaLogic::get_battle_pass_level_curr() const {
    return battle_pass_level_log_ ? battle_pass_level_log_->get_last_pass_level() : 0;
}

int IndianaLogic::get_battle_pass_level_max() const {
    return battle_pass_level_log_ ? battle_pass_level_log_->get_max_passed_level() : 0;
}

int IndianaLogic::levelReward(int (battle_pass_levelObject::*award)() const) const {
    // One null test covers all the reward getters: they differ only in the member function they
    // pass, and a missing log or configuration row gives 0.
    battle_pass_levelObject* row = levelRow();
    return row != nullptr ? (row->*award)() : 0;
}

int IndianaLogic::get_battle_pass_level_reward_exp() const {
    return levelReward(&battle_pass_levelObject::getbattle_pass_level_award_card_exp);
}
int IndianaLogic::get_battle_pass_level_reward_gold() const {
    return levelReward(&battle_pass_levelObject::getbattle_pass_level_award_gold);
}
int IndianaLogic::get_battle_pass_level_reward_stone() const {
    return levelReward(&battle_pass_levelObject::getbattle_pass_level_award_stone);
}
int IndianaLogic::get_battle_pass_level_reward_diamond() const {
    return levelReward(&battle_pass_levelObject::getbattle_pass_level_award_diamond);
}
int IndianaLogic::get_battle_pass_level_reward_item1() const {
    return levelReward(&battle_pass_levelObject::getbattle_pass_level_award_itemtype1);
}
int IndianaLogic::get_battle_pass_level_reward_item2() const {
    return levelReward(&battle_pass_levelObject::getbattle_pass_level_award_itemtype2);
}
int IndianaLogic::get_battle_pass_level_reward_item3() const {
    return levelReward(&battle_pass_levelObject::getbattle_pass_level_award_itemtype3);
}

int IndianaLogic::get_challenge_count() const {
    if (!battle_pass_level_log_) return 0;
    // The stored count belongs to the day of the last reset, so it is subtracted only when that
    // day is today. If kDayResets were 3, one reset used today would leave 2, and one used
    // yesterday would leave 3.
    const int used = battle_pass_level_log_->get_day_reset_count();
    if (TimeUtil::is_the_same_day(battle_pass_level_log_->get_last_reset_date())) return kDayResets - used;
    // A new day: the day's resets again, unless the stored count is beyond them.
    return used <= kDayResets ? kDayResets : 0;
}

// Returns the seconds left, not a point in time. With an end of 1000, a clock at 940 gives 60 and
// a clock at 1010 gives 0. No log and no wipe also give 0, so 0 alone does not mean that a wipe
// has finished.
int IndianaLogic::get_battle_pass_level_wipe_end_time() const {
    if (!battle_pass_level_log_) return 0;
    const int end = battle_pass_level_log_->get_wipe_out_end_time();
    if (end == 0) return 0;
    // The subtraction is done in 64 bits so that it cannot overflow an int before it is clamped.
    const int64_t left = static_cast<int64_t>(end) - CoreData::shareCoreData()->getNowTime().seconds;
    return static_cast<int>(std::max<int64_t>(0, left));
}

bool IndianaLogic::get_check_battle_pass_level_wipe_reward() const {
    // The stored end must be at least 1 because the countdown is 0 both when no wipe was started
    // and when one is over. An end of 1000 at clock 1010 gives true, while an end of 0 gives
    // false.
    return battle_pass_level_log_ && battle_pass_level_log_->get_wipe_out_end_time() >= 1 &&
           get_battle_pass_level_wipe_end_time() == 0;
}

// The rewards come from the configuration, so no request has to be answered first.
lumen::Array* IndianaLogic::get_battle_reward_list() const { return LoadConfig::load_battle_pass_level_reward(); }

// --- reply handlers

bool IndianaLogic::openBattle(BaseReusltData* reply) {
    // The result tells the caller whether a page was really put up; process_battle_info posts only
    // then.
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr, false);  // battles are opened in game only
    const int battle = battleIdOf(reply);
    BattlefieldSceneLayer* scene = BattlefieldSceneLayer::create();
    if (scene == nullptr) {
        lumen::logError("IndianaLogic: the page of battle %d cannot be built", battle);
        return false;
    }
    // The id is set before the page is handed to the game layer, so the page already knows its
    // battle when it is shown.
    scene->set_battle_id(battle);
    game->replayerLayer(scene, kBattleZ);
    return true;
}

void IndianaLogic::process_battle_pass_level_log(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(IndianaLogic::process_battle_pass_level_log);
    // An error keeps the log the screens read.
    if (handlers().failed(self, result)) return;
    auto* reply = static_cast<BaseReusltData*>(result);
    // The new log replaces the old one before the post, so observers that call the tower getters
    // from the notification read the new values.
    set_battle_pass_level_log(battle_pass_level_log_pObject::createFromJson(reply->get_reuslt_data()));
    handlers().post(self);
}

void IndianaLogic::process_query_rob(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(IndianaLogic::process_query_rob);
    if (handlers().failed(self, result)) return;
    auto* reply = static_cast<BaseReusltData*>(result);
    set_rob_role_list(logic::records<other_role_pObject>(reply->get_reuslt_data(), kRoleMember));
    handlers().post(self);
}

void IndianaLogic::process_query_battle_pass_level_rank_list(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(IndianaLogic::process_query_battle_pass_level_rank_list);
    if (handlers().failed(self, result)) return;
    auto* reply = static_cast<BaseReusltData*>(result);
    set_battle_pass_level_rank_list(
        logic::records<battle_pass_level_rank_pObject>(reply->get_reuslt_data(), kRankMember));
    // The list travels with the notification as well as being stored, unlike the other posts here,
    // which send no object.
    handlers().post(self, get_battle_pass_level_rank_list());
}

void IndianaLogic::process_battle_info(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(IndianaLogic::process_battle_info);
    if (handlers().failed(self, result)) return;
    // Screens hear of a launch only once the battle page is up. A page that could not be opened
    // leaves them without the notification.
    if (openBattle(static_cast<BaseReusltData*>(result))) handlers().post(self);
}

void IndianaLogic::process_battle_pass_level_reset(lumen::Ref*, lumen::Ref* result) {
    if (handlers().failed(sinvocation_selector(IndianaLogic::process_battle_pass_level_reset), result)) return;
    // The reply's own data is not read here. The fresh log brings the new reset count, and screens
    // learn of it through that reply's notification.
    query_battle_pass_level_log();
}

void IndianaLogic::process_battle_pass_level_wipe(lumen::Ref*, lumen::Ref* result) {
    if (handlers().failed(sinvocation_selector(IndianaLogic::process_battle_pass_level_wipe), result)) return;
    // The end time of the wipe is read from the log, so the countdown can start only after this
    // second request is answered.
    query_battle_pass_level_log();
}

void IndianaLogic::process_battle_pass_level_wipe_get_award(lumen::Ref*, lumen::Ref* result) {
    // The award came in the reply's change set.
    handlers().plain(sinvocation_selector(IndianaLogic::process_battle_pass_level_wipe_get_award), result);
}

void IndianaLogic::process_relation_enemy_list(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(IndianaLogic::process_relation_enemy_list);
    if (handlers().failed(self, result)) return;
    auto* reply = static_cast<BaseReusltData*>(result);
    set_relation_enemy_list(logic::records<other_role_pObject>(reply->get_reuslt_data(), kRoleMember));
    handlers().post(self);
}

void IndianaLogic::process_query_arena_can_challenge(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(IndianaLogic::process_query_arena_can_challenge);
    if (handlers().failed(self, result)) return;
    const std::string payload = static_cast<BaseReusltData*>(result)->get_reuslt_data();
    // The array is cut out of the payload first, then the role is taken from its elements.
    lumen::Array* roles = logic::records<other_role_pObject>(NodexJson::parserToKey(payload, kArenaRoles), kRoleMember);
    // Screens get the roles in the opposite order to the reply: A, B, C is stored as C, B, A.
    set_arena_challange(reversed(roles));
    // Both parts are stored before the single post, so an observer never sees new opponents beside
    // an old standing.
    set_arena_role_object(arena_role_pObject::createFromJson(NodexJson::parserToKey(payload, kArenaStanding)));
    handlers().post(self);
}

void IndianaLogic::process_query_arena_top(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(IndianaLogic::process_query_arena_top);
    if (handlers().failed(self, result)) return;
    auto* reply = static_cast<BaseReusltData*>(result);
    lumen::Array* top = logic::records<other_role_pObject>(reply->get_reuslt_data(), kRoleMember);
    // Sorting works on the array itself and comes before it is stored, so screens can show the
    // list as it stands.
    CollectionsUtil::sortArray(top, &other_role_pObject::sort_rank_level);
    set_arena_top_list(top);
    handlers().post(self);
}

void IndianaLogic::process_query_role_in_battle(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(IndianaLogic::process_query_role_in_battle);
    if (handlers().failed(self, result)) return;
    auto* reply = static_cast<BaseReusltData*>(result);
    // A battle still running is shown again; only "no battle" is told.
    if (battleIdOf(reply) != 0) {
        // An id such as 57 opens that battle and ends here without a post, so observers of this
        // notification can take it to mean that no battle is running.
        openBattle(reply);
        return;
    }
    handlers().post(self);
}

void IndianaLogic::process_rank_reward(lumen::Ref*, lumen::Ref* result) {
    // The award came in the reply's change set.
    handlers().plain(sinvocation_selector(IndianaLogic::process_rank_reward), result);
}
