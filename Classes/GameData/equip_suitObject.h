#pragma once
#include "GameData/JsonObject.h"

// The row of "equip_suit.json". Keys in declaration order.
#define equip_suit_KEYS(I, T, K) I(equip_suit, id) I(equip_suit, name)

JSON_ROW_CLASS_BEGIN(equip_suit)
JSON_ROW_CLASS_END(equip_suit)
