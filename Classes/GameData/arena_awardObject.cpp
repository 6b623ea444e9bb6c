/*
 * Expands JSON_ROW_DEFINE for arena_award, the row class its header declares.
 */
#include "GameData/arena_awardObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(arena_award)
