/*
 * Declares the battle_copy_section row class from a list of eleven keys and adds a comparator to
 * it. The comparator reads section_index through the accessor made for that key, so renaming the
 * key breaks it.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "battle_copy_section.json". Keys in declaration order.
#define battle_copy_section_KEYS(I, T, K)                                                                           \
    I(battle_copy_section, name)                                                                                    \
    I(battle_copy_section, type) I(battle_copy_section, public_weekday) I(battle_copy_section, cost_stamina)        \
        T(battle_copy_section, node_icon_image_name) I(battle_copy_section, public_hour)                            \
            I(battle_copy_section, section_index) I(battle_copy_section, id) I(battle_copy_section, req_section_id) \
                I(battle_copy_section, capter_id) I(battle_copy_section, is_last)

// Declarations between BEGIN and END become members of the class.
JSON_ROW_CLASS_BEGIN(battle_copy_section)
// Descending section_index.
static bool sort_section_id(lumen::Ref* a, lumen::Ref* b);
JSON_ROW_CLASS_END(battle_copy_section)
