/*
 * Expands JSON_ROW_DEFINE for card_take, a row of two keys.
 */
#include "GameData/card_takeObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(card_take)
