// The task chains, their awards and the online award.
#include <functional>
#include <utility>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/task/OnlineAward.h"
#include "server/rules/task/TaskChains.h"
#include "server/rules/task/TaskProgress.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

namespace task = keys::task;
namespace member = keys::member;
namespace reply = keys::reply;

constexpr int kTaskList = kinds::query("query_task_list");
constexpr int kReachedCount = kinds::query("query_task_completed_count");
constexpr int kTaskAward = kinds::action("get_task_award");
constexpr int kOnlineAwardLeft = kinds::query("query_online_award_left_time");
constexpr int kOnlineAward = kinds::action("get_online_award");

bool isLoginChain(int type) { return type == TaskProgress::kLoginStreak || type == TaskProgress::kLoginDays; }

// A query of the logged-in role.
using Answer = std::function<Json::Value(const RoleState& role, GameWorld& world)>;
void addQuery(HandlerRegistry& handlers, GameWorld& world, int kind, Answer answer) {
    handlers.add(kQuery, kind, [&world, answer = std::move(answer)](const Json::Value&, ConnectionState& c) {
        const RoleState* role = c.accountId() != 0 ? world.role(c.accountId()) : nullptr;
        return role != nullptr ? answer(*role, world) : RoleEdit::refuse(kRetNoAccount);
    });
}

// {"ret": 0, "list": [{"game_task_log": chain}, ...]}: the chains the role
// has a record of; the client shows the others at their heads.
Json::Value taskList(const RoleState& role) {
    Json::Value list(Json::arrayValue);
    for (const auto& [id, record] : role.tasks.records()) {
        Json::Value element(Json::objectValue);
        element[member::kTask] = record;
        list.append(std::move(element));
    }
    Json::Value data = RoleEdit::refuse(kRetOk);
    data[reply::kList] = std::move(list);
    return data;
}

// The chains whose current task waits for its award, the login chains left
// out (they have their own page).
Json::Value reachedCount(const RoleState& role, const GameTables& tables) {
    std::vector<int> types;
    for (const Json::Value& row : tables.rows("task")) {
        const int type = GameTables::value(&row, "task_type");
        if (GameTables::value(&row, "prev_task_id") == 0 && !isLoginChain(type)) types.push_back(type);
    }
    int reached = 0;
    for (int type : types) reached += TaskChains::reached(tables, role, type) != nullptr ? 1 : 0;
    Json::Value data = RoleEdit::refuse(kRetOk);
    data[reply::kCompletedTasks] = reached;
    return data;
}

// Gives the awards, all of them or none (a card needs a free slot).
int give(RoleEdit& edit, const std::vector<AwardApplier::Award>& awards) {
    if (const int refusal = AwardApplier::bagRefusal(edit.state(), awards)) return refusal;
    AwardApplier::credit(edit, awards);
    return kRetOk;
}

// get_task_award {"id": task type}: the chain's current task, once
// reached, gives every task_award row of it and the chain moves to the
// next task; a login chain starts again at its head at count 0 after its
// last task. Answers the chain as it now is under "game_task_log".
Json::Value claimTask(RoleEdit& edit, const Json::Value& params) {
    const auto type = RuleParams::integer(params, "id");
    if (!type) return RoleEdit::refuse(kRetParamError);
    const GameTables& tables = edit.tables();
    const Json::Value* head = TaskChains::head(tables, *type);
    if (head == nullptr) return RoleEdit::refuse(kRetParamError);
    const Json::Value* current = TaskChains::reached(tables, edit.state(), *type);
    if (current == nullptr) {
        const Json::Value* chain = TaskChains::find(edit.state(), *type);
        const bool finished = chain != nullptr && TaskChains::task(tables, (*chain)[task::kCurrent].asInt()) == nullptr;
        return RoleEdit::refuse(finished ? kRetAwardTaken : kRetConditions);
    }
    const int taskId = GameTables::value(current, "id");
    std::vector<AwardApplier::Award> awards;
    for (const Json::Value& row : tables.rows("task_award"))
        if (GameTables::value(&row, "task_id") == taskId) awards.push_back(AwardApplier::ofTaskAward(row));
    if (const int refusal = give(edit, awards)) return RoleEdit::refuse(refusal);

    Json::Value& chain = *TaskChains::modify(edit, *type);
    chain[task::kAwarded] = taskId;
    const int next = GameTables::value(current, "next_task_id");
    if (next == 0 && isLoginChain(*type)) {
        chain[task::kCurrent] = GameTables::value(head, "id");
        chain[task::kCount] = 0;
    } else {
        chain[task::kCurrent] = next;
    }
    Json::Value extra(Json::objectValue);
    extra[member::kTask] = chain;
    return edit.commit(extra);
}

// {"ret": 0, "game_online_award_log": {"0": award, "1": seconds left}}.
Json::Value onlineAwardLeft(const RoleState& role, GameWorld& world) {
    const OnlineAward::Waiting waiting = OnlineAward::at(role, world.tables(), world.now());
    Json::Value log(Json::objectValue);
    log[keys::onlineAward::kId] = GameTables::value(waiting.row, "id");
    log[keys::onlineAward::kSecondsLeft] = OnlineAward::secondsLeft(waiting, world.now());
    Json::Value data = RoleEdit::refuse(kRetOk);
    data[member::kOnlineAward] = std::move(log);
    return data;
}

// get_online_award: the award waiting, once its time has passed, gives
// every row of its drop and the next row of the chain waits. Answers the
// award taken as "award_id".
Json::Value claimOnlineAward(RoleEdit& edit, GameWorld& world) {
    const int64_t now = world.now();
    const OnlineAward::Waiting waiting = OnlineAward::at(edit.state(), edit.tables(), now);
    if (waiting.row == nullptr) return RoleEdit::refuse(kRetAwardTaken);
    if (OnlineAward::secondsLeft(waiting, now) > 0) return RoleEdit::refuse(kRetNotYet);
    const int drop = GameTables::value(waiting.row, "drop_id");
    std::vector<AwardApplier::Award> awards;
    for (const Json::Value& row : edit.tables().rows("drop_object"))
        if (GameTables::value(&row, "drop_id") == drop) awards.push_back(AwardApplier::ofRow(row));
    if (const int refusal = give(edit, awards)) return RoleEdit::refuse(refusal);
    OnlineAward::taken(edit, *waiting.row, now);
    Json::Value extra(Json::objectValue);
    extra[reply::kAwardId] = GameTables::value(waiting.row, "id");
    return edit.commit(extra);
}

}  // namespace

void installTaskRules(HandlerRegistry& handlers, GameWorld& world) {
    addQuery(handlers, world, kTaskList, [](const RoleState& role, GameWorld&) { return taskList(role); });
    addQuery(handlers, world, kReachedCount,
             [](const RoleState& role, GameWorld& w) { return reachedCount(role, w.tables()); });
    addQuery(handlers, world, kOnlineAwardLeft, onlineAwardLeft);
    RoleEdit::addAction(handlers, world, kTaskAward, claimTask);
    RoleEdit::addAction(handlers, world, kOnlineAward,
                        [&world](RoleEdit& edit, const Json::Value&) { return claimOnlineAward(edit, world); });
}

}  // namespace gameserver
