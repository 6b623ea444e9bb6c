/*
 * Expands JSON_ROW_DEFINE for logic_param, a row whose id is a T entry.
 */
#include "GameData/logic_paramObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(logic_param)
