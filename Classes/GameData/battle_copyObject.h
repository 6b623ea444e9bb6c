/*
 * Declares the battle_copy row class from a list of ten keys, so a key is added or removed in one
 * place.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "battle_copy.json". Keys in declaration order.
#define battle_copy_KEYS(I, T, K)                                                                                      \
    I(battle_copy, award_req_star)                                                                                     \
    I(battle_copy, chapter_index) I(battle_copy, award_drop_id) I(battle_copy, req_chapter_id)                         \
        T(battle_copy, battle_scene_image_name) I(battle_copy, name) I(battle_copy, id) I(battle_copy, req_role_level) \
            I(battle_copy, type) T(battle_copy, battle_scene_ccbi_name)

JSON_ROW_CLASS_BEGIN(battle_copy)
JSON_ROW_CLASS_END(battle_copy)
