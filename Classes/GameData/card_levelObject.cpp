/*
 * Supplies the definitions of the card_level row class through JSON_ROW_DEFINE.
 */
#include "GameData/card_levelObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(card_level)
