/*
 * Expands JSON_ROW_DEFINE for task_award, whose rows name their task by task_id.
 */
#include "GameData/task_awardObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(task_award)
