/*
 * Expands JSON_ROW_DEFINE for card_type, the longest key list here.
 */
#include "GameData/card_typeObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(card_type)
