#pragma once
#include "GameData/JsonObject.h"

// The row of "equip_suit_component.json". Keys in declaration order.
#define equip_suit_component_KEYS(I, T, K) \
    I(equip_suit_component, id) I(equip_suit_component, equip_suit_id) I(equip_suit_component, equip_id)

JSON_ROW_CLASS_BEGIN(equip_suit_component)
JSON_ROW_CLASS_END(equip_suit_component)
