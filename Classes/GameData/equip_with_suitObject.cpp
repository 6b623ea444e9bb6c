/*
 * Expands JSON_ROW_DEFINE for equip_with_suit, which leads from an equipment kind to its suit.
 */
#include "GameData/equip_with_suitObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(equip_with_suit)
