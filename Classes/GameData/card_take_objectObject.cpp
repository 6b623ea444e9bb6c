/*
 * Supplies the definitions of the card_take_object row class through JSON_ROW_DEFINE.
 */
#include "GameData/card_take_objectObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(card_take_object)
