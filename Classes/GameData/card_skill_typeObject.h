/*
 * Declares the card_skill_type row class from a list of 22 keys, which is expanded with the macros
 * given as its parameters. Each line of the list but the last must end in a backslash, or the
 * macro stops there and the remaining keys fall outside it.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "card_skill_type.json". Keys in declaration order.
#define card_skill_type_KEYS(I, T, K)                                                                                \
    I(card_skill_type, add_avoid)                                                                                    \
    I(card_skill_type, effect_type) I(card_skill_type, add_speed) I(card_skill_type, base_value)                     \
        I(card_skill_type, upgrade_value_factor) I(card_skill_type, id) T(card_skill_type, skill_icon)               \
            I(card_skill_type, is_passive) I(card_skill_type, buff_type) I(card_skill_type, name)                    \
                I(card_skill_type, desc) I(card_skill_type, add_hp) I(card_skill_type, level)                        \
                    I(card_skill_type, req_card_level) I(card_skill_type, add_att) I(card_skill_type, attack_number) \
                        I(card_skill_type, cost_gold) I(card_skill_type, add_def) I(card_skill_type, cost_stone)     \
                            I(card_skill_type, target_type) I(card_skill_type, add_crit)                             \
                                I(card_skill_type, target_count)

JSON_ROW_CLASS_BEGIN(card_skill_type)
JSON_ROW_CLASS_END(card_skill_type)
