#pragma once
#include "GameData/JsonObject.h"

// The row of "task_award.json". Keys in declaration order.
#define task_award_KEYS(I, T, K) \
    I(task_award, award_type)    \
    I(task_award, id) I(task_award, object_type) I(task_award, task_id) I(task_award, object_count)

JSON_ROW_CLASS_BEGIN(task_award)
JSON_ROW_CLASS_END(task_award)
