/*
 * Expands JSON_ROW_DEFINE for online_award, whose rows carry a next_id beside their id.
 */
#include "GameData/online_awardObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(online_award)
