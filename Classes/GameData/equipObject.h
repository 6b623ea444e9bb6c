/*
 * Declares equipObject, one kind of equipment, from the key list below. equip_config files the
 * rows by id, reads position as a slot from 1 to 6, and passes name to StringConfig, because it is
 * a number and not the text itself.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "equip.json". Keys in declaration order.
#define equip_KEYS(I, T, K)                                                                                          \
    I(equip, name)                                                                                                   \
    I(equip, add_attack) I(equip, strengthen_defense) I(equip, desc) I(equip, add_defense) I(equip, base_crit)       \
        T(equip, equip_image) I(equip, strengthen_crit) I(equip, id) I(equip, add_crit) I(equip, class_id)           \
            I(equip, base_avoid) I(equip, quality) I(equip, add_avoid) I(equip, strengthen_avoid) I(equip, position) \
                I(equip, base_hp) I(equip, base_speed) I(equip, add_speed) I(equip, strengthen_hp)                   \
                    I(equip, strengthen_cost_gold) I(equip, strengthen_speed) I(equip, base_attack)                  \
                        I(equip, strengthen_attack) I(equip, sell_price) I(equip, add_hp) I(equip, base_defense)

// Getters carry the row name and the key, as in getequip_strengthen_hp, so renaming a key also
// changes the calls in equip_config.
JSON_ROW_CLASS_BEGIN(equip)
JSON_ROW_CLASS_END(equip)
