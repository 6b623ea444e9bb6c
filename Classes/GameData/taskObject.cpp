/*
 * Expands JSON_ROW_DEFINE for task, which gives taskObject its out-of-line definitions.
 */
#include "GameData/taskObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(task)
