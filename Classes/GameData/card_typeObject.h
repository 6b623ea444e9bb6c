/*
 * Declares the card_type row class from a list of 47 keys, which is expanded with the macros given
 * as its parameters. Some entries are wrapped in the middle, with the opening I( on one line and
 * its arguments on the next, so lines cannot be moved or removed singly.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "card_type.json". Keys in declaration order.
#define card_type_KEYS(I, T, K)                                                                                       \
    I(card_type, common_attack_effect)                                                                                \
    I(card_type, class_id) I(card_type, skill_type1) I(card_type, hp_upgrade_factor) I(card_type, card_name)          \
        I(card_type, speed_base) I(card_type, skill_type1_level) I(card_type, profession) I(card_type, att_base)      \
            I(card_type, init_level) I(card_type, speed_upgrade_factor) I(card_type, skill_type2) I(                  \
                card_type, req_command) I(card_type, att_upgrade_factor) I(card_type, cost_card_type4)                \
                I(card_type, card_union_types1) I(card_type, skill_type2_level) I(card_type, quality) I(              \
                    card_type, def_base) I(card_type, star) I(card_type, card_union_types2) I(card_type, skill_type3) \
                    I(card_type, cost_item_type1) I(card_type, def_upgrade_factor) I(card_type, cost_item_count1)     \
                        I(card_type, card_union_types3) I(card_type, skill_type3_level) I(card_type, cost_item_type2) \
                            I(card_type, crit_base) T(card_type, image_file) I(card_type, skill_type4)                \
                                I(card_type, cost_item_count2) I(card_type, crit_upgrade_factor)                      \
                                    I(card_type, cost_gold) I(card_type, skill_type4_level) I(card_type, max_level)   \
                                        I(card_type, avoid_base) I(card_type, cost_card_type1) I(card_type, desc)     \
                                            I(card_type, avoid_upgrade_factor) I(card_type, cost_card_type2)          \
                                                I(card_type, cost_card_type3) I(card_type, skill_probability_base)    \
                                                    I(card_type, id) I(card_type, skill_probability_factor)           \
                                                        I(card_type, is_npc_card) I(card_type, hp_base)

// Related keys are scattered. skill_type1 to skill_type4 each have a _level key, and hp, speed,
// att, def, crit and avoid each have a _base and an _upgrade_factor key, while
// skill_probability_base pairs with skill_probability_factor. cost_card_type4 stands well before
// cost_card_type1. Only image_file is passed to T.
JSON_ROW_CLASS_BEGIN(card_type)
JSON_ROW_CLASS_END(card_type)
