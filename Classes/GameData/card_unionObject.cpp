/*
 * Supplies the definitions of the card_union row class through JSON_ROW_DEFINE.
 */
#include "GameData/card_unionObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(card_union)
