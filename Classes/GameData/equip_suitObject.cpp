/*
 * Expands JSON_ROW_DEFINE for equip_suit, the row that get_equip_suit hands out.
 */
#include "GameData/equip_suitObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(equip_suit)
