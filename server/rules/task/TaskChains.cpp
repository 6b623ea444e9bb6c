/*
 * Follows one chain of task rows per task type, with a role's record holding the count and the
 * current row. Reading never creates a record: a missing one counts as 0 at the chain's head. Only
 * modify adds it, on first use.
 */
#include "server/rules/task/TaskChains.h"

#include "server/store/RecordKeys.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace task = keys::task;

const Json::Value* TaskChains::task(const GameTables& tables, int id) {
    return id != 0 ? tables.find("task", "id", id) : nullptr;
}

const Json::Value* TaskChains::head(const GameTables& tables, int type) {
    return tables.find("task", "task_type", type, "prev_task_id", 0);
}

// Gives the first record of the type, so the callers rely on there being one per type.
const Json::Value* TaskChains::find(const RoleState& role, int type) {
    for (const auto& [id, record] : role.tasks.records())
        if (record[task::kType].asInt() == type) return &record;
    return nullptr;
}

Json::Value* TaskChains::modify(RoleEdit& edit, int type) {
    RoleState& role = edit.state();
    // The record's own id is looked up here; kCurrent is a different id, that of a row in the task
    // table.
    if (const Json::Value* record = find(role, type)) return role.tasks.modify((*record)[task::kId].asInt());
    const Json::Value* first = head(edit.tables(), type);
    // A type without a head row gets no record, so callers must handle null.
    if (first == nullptr) return nullptr;
    const int id = edit.newId(keys::stored::kTasks);
    role.tasks.add(RoleRecords::record({{task::kId, id},
                                        {task::kAccount, static_cast<Json::Int64>(edit.account())},
                                        {task::kType, type},
                                        {task::kCount, 0},
                                        {task::kAwarded, 0},
                                        {task::kCurrent, GameTables::value(first, "id")}}));
    return role.tasks.modify(id);
}

const Json::Value* TaskChains::reached(const GameTables& tables, const RoleState& role, int type) {
    const Json::Value* record = find(role, type);
    const Json::Value* current =
        record != nullptr ? task(tables, (*record)[task::kCurrent].asInt()) : head(tables, type);
    const int count = record != nullptr ? (*record)[task::kCount].asInt() : 0;
    // req_object_id is used as the count needed: with 5 required, a count of 4 gives null and 5
    // gives the row. A current id of 0 also gives null.
    if (current == nullptr || count < GameTables::value(current, "req_object_id")) return nullptr;
    return current;
}

}  // namespace gameserver
