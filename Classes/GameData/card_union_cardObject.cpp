/*
 * Supplies the definitions of the card_union_card row class through JSON_ROW_DEFINE.
 */
#include "GameData/card_union_cardObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(card_union_card)
