#pragma once
#include "GameData/JsonObject.h"

// The row of "equip_with_suit.json". Keys in declaration order.
#define equip_with_suit_KEYS(I, T, K) I(equip_with_suit, id) I(equip_with_suit, equip_id) I(equip_with_suit, suit_id)

JSON_ROW_CLASS_BEGIN(equip_with_suit)
JSON_ROW_CLASS_END(equip_with_suit)
