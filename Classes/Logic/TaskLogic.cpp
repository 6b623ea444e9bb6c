/*
 * Holds the player's task logs, blessing log, online award, card exhibits and mini-game log, and
 * joins them with the task tables. Requests go out through the managers, and replies return to the
 * process_ handlers that init registers. A successful query stores its result first and posts
 * afterwards, so listeners read the new state from here; a successful action stores nothing and
 * passes its value on directly. The task list takes one more step: init_task_list_data adds chains
 * the server left out and attaches texts and awards before the post.
 */
#include "Logic/TaskLogic.h"

#include <string>

#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/TableRows.h"
#include "GameData/task_awardObject.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/DropList.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/card_exhibit_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "Util/TextFormat.h"
#include "Util/TimeUtil.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/platform/Log.h"

namespace {

TaskLogic* s_instance = nullptr;

constexpr const char* kTaskTable = "task.json";
constexpr const char* kTaskAwardTable = "task_award.json";

// Reply members.
constexpr const char* kTaskLog = "game_task_log";
constexpr const char* kExhibit = "game_card_exhibit";
constexpr const char* kDoneTask = "4";  // of a task log: the task just completed
constexpr const char* kAddGold = "add_gold";
constexpr const char* kAwardId = "award_id";
constexpr const char* kCompletedCount = "completed_task_count";
constexpr const char* kDrops = "drops";

// A chain the server has not started yet, at its first task.
constexpr const char* kChainHead = "{\"0\" : 0,\"1\" : 0,\"2\" : %d,\"3\" : 0,\"4\" : 0,\"5\" : %d}";

// The mini games, as the award request and the award rows name them.
constexpr int kTakeGoldGame = 1;
constexpr int kHammerGame = 2;

}  // namespace

// A row gives the request kind, the handler, the notification for success and the error display.
// Handlers look up their row by selector, so a new handler needs a row here before its succeeded
// and post calls can work. The mini-game award has a null notification because its handler shows
// the drops itself.
const LogicHandler kTaskHandlers[] = {
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_TASK_LIST), sinvocation_selector(TaskLogic::process_query_task_list),
     QUERY_TASK_DONE, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_GET_TASK_AWARD), sinvocation_selector(TaskLogic::process_action_task_award),
     ACTION_GET_TASK_AWARD_DONE, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_BLESSING_LOG),
     sinvocation_selector(TaskLogic::process_query_blessing_log), QUERY_BLESSING_LOG_NOTIFICATION, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_BLESSING), sinvocation_selector(TaskLogic::process_action_blessing_log),
     ACTION_BLESSING_LOG_NOTIFICATION, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_ONLINE_AWARD_LEFT_TIME),
     sinvocation_selector(TaskLogic::process_query_online_award_log), QUERY_ONLINE_AWARD_LOG_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_GET_ONLINE_AWARD),
     sinvocation_selector(TaskLogic::process_action_online_award_log), ACTION_ONLINE_AWARD_LOG_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_CARD_EXHIBIT_LIST),
     sinvocation_selector(TaskLogic::process_query_card_exhibit_list), QUERY_CARD_EXHIBIT_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_SMALL_GAME_LOG),
     sinvocation_selector(TaskLogic::process_query_small_game_log), QUERY_SMALL_GAME_LOG_NOTIFICATION,
     LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_GET_SMALL_GAME_AWARD),
     sinvocation_selector(TaskLogic::process_action_get_small_game_award), nullptr, LogicError::alert},
    {LogicHandler::query, KIND_KEY(QUERY_QUERY_TASK_COMPLETED_COUNT),
     sinvocation_selector(TaskLogic::process_query_task_completed_count), TASKLOGIC_QUERY_TASK_COMPLETELD_NOTFICATION,
     LogicError::alert},
};

const LogicHandlerTable& TaskLogic::handlers() {
    static const LogicHandlerTable table(kTaskHandlers);
    return table;
}

TaskLogic* TaskLogic::share() {
    // Built and initialised before it joins the singletons, so the request
    // managers it registers with are reset after it.
    return Singletons::instance(s_instance, &TaskLogic::clear, [] {
        auto* logic = new TaskLogic();
        logic->init();
        return logic;
    });
}

void TaskLogic::clear() { Singletons::release(s_instance); }

// Un-registering comes first because the base release may destroy the object that the
// registrations still point to.
void TaskLogic::release() {
    handlers().unregisterAll(this);
    lumen::Ref::release();
}

// The order matters: the reply handlers use these tables, and the exhibit handler writes into the
// dictionary without testing it for null. Registering last means no reply can arrive before they
// exist.
void TaskLogic::init() {
    set_exhibit_list(lumen::Dictionary::create());
    set_task_config_list(table_rows::load<taskObject>(kTaskTable));
    set_task_award_list(table_rows::load<task_awardObject>(kTaskAwardTable));
    handlers().registerAll(this);
}

// --- requests

void TaskLogic::query_task_list() { QueryActionManage::shareManager()->query_send_logic_query_task_list(); }

void TaskLogic::action_task_award(int task_id) {
    ActionManage::shareManager()->action_send_logic_get_task_award(task_id);
}

void TaskLogic::query_blessing_log() { QueryActionManage::shareManager()->query_send_logic_query_blessing_log(); }

void TaskLogic::action_blessing_log() { ActionManage::shareManager()->action_send_logic_blessing(); }

void TaskLogic::query_online_award_log() {
    QueryActionManage::shareManager()->query_send_logic_query_online_award_left_time();
}

void TaskLogic::action_online_award_log() { ActionManage::shareManager()->action_send_logic_get_online_award(); }

void TaskLogic::query_hand_book(lumen::Array* card_types) {
    QueryActionManage::shareManager()->query_send_logic_card_exhibit_list(card_types);
}

void TaskLogic::query_small_game_log() {
    QueryActionManage::shareManager()->query_send_logic_query_small_game_log(kTakeGoldGame);
}

void TaskLogic::query_small_game_log_event() {
    QueryActionManage::shareManager()->query_send_logic_query_small_game_log(kHammerGame);
}

bool TaskLogic::action_get_small_game_award(int score) { return sendSmallGameAward(score, kTakeGoldGame); }

bool TaskLogic::action_get_small_game_award_event(int score) { return sendSmallGameAward(score, kHammerGame); }

// The score is not sent. It picks, together with the game, a configuration row, and the row's id
// goes to the server. A score without a row sends nothing and returns false, so the caller can
// tell that no reply will come.
bool TaskLogic::sendSmallGameAward(int score, int game) {
    small_game_typeObject* row = LoadConfig::load_small_config_number_type(score, game);
    if (row == nullptr) return false;
    ActionManage::shareManager()->action_send_logic_get_small_game_award(row->getsmall_game_type_id(), game);
    return true;
}

void TaskLogic::query_task_completed_count() {
    QueryActionManage::shareManager()->query_send_logic_query_task_completed_count();
}

// --- lookups

taskObject* TaskLogic::get_task_config_object(int task_id) {
    return table_rows::first<taskObject>(get_task_config_list(),
                                         [task_id](taskObject* row) { return row->gettask_id() == task_id; });
}

lumen::Array* TaskLogic::get_task_award_config(int task_id) {
    // Collects several rows, since one task may have more than one award; the match is on the task
    // id in the award row and not on the award's own id.
    return table_rows::every<task_awardObject>(
        get_task_award_list(), [task_id](task_awardObject* row) { return row->gettask_award_task_id() == task_id; });
}

task_log_pObject* TaskLogic::get_task_by_type(EM_TASK_TYPE type) {
    // The search stops at the first log of the type. After init_task_list_data a finished chain is
    // no longer in the list, so null can mean that the chain is done as well as that it is
    // unknown.
    return table_rows::first<task_log_pObject>(get_task_list(), [type](task_log_pObject* log) {
        lumen::logDebug("task type:%d", static_cast<int>(type));
        lumen::logDebug("obj task type:%d", log->get_task_type());
        return log->get_task_type() == type;
    });
}

// A chain is linked by previous and next ids, with 0 as the end mark. In a chain 11, 12, 13 the
// first task is 11, whose previous id is 0.
taskObject* TaskLogic::get_first_task_info_by_type(int task_type) {
    return table_rows::first<taskObject>(get_task_config_list(), [task_type](taskObject* row) {
        return row->gettask_task_type() == task_type && row->gettask_prev_task_id() == 0;
    });
}

// The other end of the chain: for 11, 12, 13 this finds 13, whose next id is 0.
taskObject* TaskLogic::get_last_task_info_by_type(int task_type) {
    return table_rows::first<taskObject>(get_task_config_list(), [task_type](taskObject* row) {
        return row->gettask_task_type() == task_type && row->gettask_next_task_id() == 0;
    });
}

// A log not yet loaded and a negative time both read as 0, so callers never get a negative number.
int TaskLogic::get_online_award_time() {
    online_award_log_pObject* log = get_online_award_object();
    if (log == nullptr || log->get_online_time() < 0) return 0;
    return log->get_online_time();
}

// An unknown award id gives 0 in place of a drop id, so callers have to treat 0 as no drop.
int TaskLogic::get_online_award_drop_id_for_award_id(int award_id) {
    online_awardObject* row = LoadConfig::load_online_award_config(award_id);
    return row != nullptr ? row->getonline_award_drop_id() : 0;
}

// The result 0 covers two cases, a card type with no entry and an entry whose state is 0; a caller
// cannot tell them apart.
int TaskLogic::check_exhibit_state(int card_type) {
    lumen::Dictionary* exhibits = get_exhibit_list();
    auto* exhibit =
        exhibits != nullptr ? exhibits->get<card_exhibit_pObject>(lumen::Dictionary::key(card_type)) : nullptr;
    return exhibit != nullptr ? exhibit->get_exhibit_state() : 0;
}

// The stored count belongs to the day of the last award. On a later day it is ignored, so 3 awards
// yesterday read as 0 today, without waiting for a fresh log from the server.
int TaskLogic::get_small_game_count() {
    small_game_log_pObject* log = get_small_game_log_object();
    if (log == nullptr || !TimeUtil::is_the_same_day(log->get_last_get_award_date())) return 0;
    return log->get_last_day_get_count();
}

// Moves the two login logs out of the task list into their own fields. Both fields are cleared
// first so that a type missing from the new list does not leave the old log behind. Run it once
// per loaded list: on a second run the logs are already gone from the list, and the fields end up
// null unless another log of the type is there.
void TaskLogic::dayLoginFromList() {
    set_day_login(nullptr);
    set_day_login_totle(nullptr);
    // The local reference keeps the log alive while it is removed from the list.
    lumen::RefPtr<task_log_pObject> day = get_task_by_type(EM_TASK_TYPE_DAY_LOGIN);
    if (day) {
        set_day_login(day.get());
        get_task_list()->remove(day.get());
    }
    lumen::RefPtr<task_log_pObject> total = get_task_by_type(EM_TASK_TYPE_LOGIN_TOTAL);
    if (total) {
        set_day_login_totle(total.get());
        get_task_list()->remove(total.get());
    }
}

// --- the task list

void TaskLogic::init_task_list_data() {
    // Works in two passes over the stored list. The first adds a log for a chain the server did
    // not send; the second attaches the configuration of the next task and keeps the logs that
    // still have one. It needs the task list and the configuration tables to be set already.
    lumen::Array* logs = get_task_list();
    for (lumen::Ref* item : *get_task_config_list()) {
        auto* row = static_cast<taskObject*>(item);
        // Rows further down a chain are skipped, because a chain is represented by its first task
        // alone.
        if (row->gettask_prev_task_id() != 0) continue;
        const int type = row->gettask_task_type();
        // A log from the server wins over the made-up one. Added logs land in the same array, so a
        // second chain head of the same type is skipped too.
        if (table_rows::first<task_log_pObject>(
                logs, [type](task_log_pObject* log) { return log->get_task_type() == type; }) != nullptr)
            continue;
        // Key 2 takes the type and key 5 the task id: type 3 with first task 301 gives a log with
        // 3 under key 2, 301 under key 5 and 0 elsewhere.
        logs->append(task_log_pObject::createFromJson(TextFormat::fill(kChainHead, {type, row->gettask_id()})));
    }

    StringConfig* texts = StringConfig::shareConfig();
    // The kept logs go into a new array, since removing entries from the one being walked would
    // disturb the loop.
    lumen::Array* prepared = lumen::Array::create();
    for (lumen::Ref* item : *logs) {
        auto* log = static_cast<task_log_pObject*>(item);
        taskObject* next = get_task_config_object(log->get_next_task_id());
        // Drops a log whose next task has no row in the table. A finished chain with next id 0
        // leaves the list here, and so does an id the client's table does not know.
        if (next == nullptr) continue;
        log->set_task_config(next);
        log->set_task_desc(texts->getString(next->gettask_desc()));
        log->set_task_name(texts->getString(next->gettask_name()));
        log->set_task_award_config(get_task_award_config(next->gettask_id()));
        // This second test matters if the table has a row with id 0: such a log passes the lookup
        // above but is still left out.
        if (log->get_next_task_id() != 0) prepared->append(log);
    }
    // Replaces the stored list at the end, after the last use of the old array, which the setter
    // may free.
    set_task_list(prepared);
}

// --- reply handlers

void TaskLogic::process_query_task_list(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(TaskLogic::process_query_task_list);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    lumen::Array* elements = lumen::Array::create();
    // The data is a list whose elements are handled as JSON texts, with the task log itself one
    // level down under its own member name.
    NodexJson::parserToList(reply->get_reuslt_data(), elements);
    lumen::Array* logs = lumen::Array::create();
    for (lumen::Ref* element : *elements) {
        auto* text = dynamic_cast<lumen::String*>(element);
        // An element that is not a String is treated as empty text and not skipped, so there is
        // one log per element.
        const std::string element_text = text != nullptr ? text->text() : std::string();
        lumen::logDebug("str = %s", element_text.c_str());
        logs->append(task_log_pObject::createFromJson(NodexJson::parserToKey(element_text, kTaskLog)));
    }
    set_task_list(logs);
    // Has to follow set_task_list, which supplies its input, and precede the post, so that
    // listeners never see logs without their configuration and texts.
    init_task_list_data();
    handlers().post(self);
}

void TaskLogic::process_action_task_award(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(TaskLogic::process_action_task_award);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    const std::string log = NodexJson::parserToKey(reply->get_reuslt_all_data(), kTaskLog);
    // Passes on the id of the completed task. The stored task list is left as it was, so the next
    // task of the chain shows up after another query_task_list.
    handlers().post(self, lumen::Integer::create(NodexJson::parsetToKeyInt(log, kDoneTask)));
}

void TaskLogic::process_query_blessing_log(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(TaskLogic::process_query_blessing_log);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    set_blessing_log_object(blessing_log_pObject::createFromJson(reply->get_reuslt_data()));
    handlers().post(self);
}

void TaskLogic::process_action_blessing_log(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(TaskLogic::process_action_blessing_log);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    // The gold gained goes out with the notification; the stored blessing log is not touched and
    // needs its own query to be renewed.
    handlers().post(self, lumen::Integer::create(NodexJson::parsetToKeyInt(reply->get_reuslt_all_data(), kAddGold)));
}

void TaskLogic::process_query_online_award_log(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(TaskLogic::process_query_online_award_log);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    set_online_award_object(online_award_log_pObject::createFromJson(reply->get_reuslt_data()));
    handlers().post(self);
}

void TaskLogic::process_action_online_award_log(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(TaskLogic::process_action_online_award_log);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    // The payload is an award id and not a drop id; get_online_award_drop_id_for_award_id turns
    // one into the other.
    handlers().post(self, lumen::Integer::create(NodexJson::parsetToKeyInt(reply->get_reuslt_all_data(), kAwardId)));
}

void TaskLogic::process_query_card_exhibit_list(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(TaskLogic::process_query_card_exhibit_list);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    // Entries of the card types this reply leaves out stay.
    for (lumen::Ref* item : *logic::records<card_exhibit_pObject>(reply->get_reuslt_data(), kExhibit)) {
        auto* exhibit = static_cast<card_exhibit_pObject*>(item);
        // The card type is the key, so a new entry replaces the old one of its type. With types 1
        // and 2 stored, a reply for 2 and 5 leaves 1, 2 and 5, with 2 renewed.
        get_exhibit_list()->set(lumen::Dictionary::key(exhibit->get_card_type()), exhibit);
    }
    handlers().post(self);
}

void TaskLogic::process_query_small_game_log(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(TaskLogic::process_query_small_game_log);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    // Both mini games ask through the same request and share this one object, so it holds the log
    // of whichever game was answered last, and get_small_game_count refers to that game.
    set_small_game_log_object(small_game_log_pObject::createFromJson(reply->get_reuslt_data()));
    handlers().post(self);
}

void TaskLogic::process_action_get_small_game_award(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply =
        handlers().succeeded(sinvocation_selector(TaskLogic::process_action_get_small_game_award), result);
    if (reply == nullptr) return;
    const std::string drops = NodexJson::parserToKey(reply->get_reuslt_all_data(), kDrops);
    // The drops go straight to the view on the game layer and no notification follows. They are
    // merged by drop type, where the road-to-victory award merges by object type.
    DropShowViewLayer::showOnGameLayer(DropList::build(drops, DropMerge::byDropType));
}

void TaskLogic::process_query_task_completed_count(lumen::Ref*, lumen::Ref* result) {
    const auto self = sinvocation_selector(TaskLogic::process_query_task_completed_count);
    BaseReusltData* reply = handlers().succeeded(self, result);
    if (reply == nullptr) return;
    // The count is stored before the post, which carries no payload, so listeners read it from
    // this object.
    set_task_completed(NodexJson::parsetToKeyInt(reply->get_reuslt_data(), kCompletedCount));
    handlers().post(self);
}
