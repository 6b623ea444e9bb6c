#pragma once
#include <json/value.h>

#include "server/store/GameTables.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleState.h"

namespace gameserver {

// The task chains of task.json, one per task type, and the role's record
// of each ("game_task_log"). A chain the role has no record of stands at
// its head with count 0, as the client shows it too.
class TaskChains {
public:
    // The task row of an id; null when none.
    static const Json::Value* task(const GameTables& tables, int id);
    // The head of the chain of a task type: its first task (no previous
    // task) in file order; null when task.json has no chain of that type.
    static const Json::Value* head(const GameTables& tables, int type);

    // The role's record of the chain of `type`; null when it has none.
    static const Json::Value* find(const RoleState& role, int type);
    // For a change: the role's record of the chain, made at the chain's
    // head with count 0 when the role has none; null when task.json has no
    // chain of that type.
    static Json::Value* modify(RoleEdit& edit, int type);

    // The chain's current task when its count has reached that task's
    // req_object_id; null when it has not, or the chain is finished.
    static const Json::Value* reached(const GameTables& tables, const RoleState& role, int type);
};

}  // namespace gameserver
