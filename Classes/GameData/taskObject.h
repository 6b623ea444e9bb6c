#pragma once
#include "GameData/JsonObject.h"

// The row of "task.json". Keys in declaration order.
#define task_KEYS(I, T, K)                                                                                        \
    I(task, next_task_id)                                                                                         \
    I(task, task_category) I(task, desc) I(task, task_type) T(task, task_icon) I(task, req_object_id) I(task, id) \
        I(task, prev_task_id) I(task, name)

JSON_ROW_CLASS_BEGIN(task)
JSON_ROW_CLASS_END(task)
