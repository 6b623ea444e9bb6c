#pragma once
#include "GameData/JsonObject.h"

// The row of "equip_suit_add.json". Keys in declaration order.
#define equip_suit_add_KEYS(I, T, K)                                                                           \
    I(equip_suit_add, crit)                                                                                    \
    I(equip_suit_add, component_count) I(equip_suit_add, avoid) I(equip_suit_add, hp) I(equip_suit_add, speed) \
        I(equip_suit_add, attack) I(equip_suit_add, id) I(equip_suit_add, defense) I(equip_suit_add, equip_suit_id)

JSON_ROW_CLASS_BEGIN(equip_suit_add)
JSON_ROW_CLASS_END(equip_suit_add)
