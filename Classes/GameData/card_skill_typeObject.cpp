/*
 * Supplies the definitions of the card_skill_type row class through JSON_ROW_DEFINE.
 */
#include "GameData/card_skill_typeObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(card_skill_type)
