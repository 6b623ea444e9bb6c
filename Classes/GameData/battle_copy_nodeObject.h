/*
 * Declares the battle_copy_node row class from a list of seven keys, expanded with whichever
 * macros are passed in.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "battle_copy_node.json". Keys in declaration order.
#define battle_copy_node_KEYS(I, T, K)                                                                         \
    T(battle_copy_node, battle_scene)                                                                          \
    I(battle_copy_node, req_node_id) I(battle_copy_node, difficulty_type) I(battle_copy_node, challenge_count) \
        I(battle_copy_node, id) I(battle_copy_node, npc_id) I(battle_copy_node, section_id)

// battle_scene is the one key of this list passed to T.
JSON_ROW_CLASS_BEGIN(battle_copy_node)
JSON_ROW_CLASS_END(battle_copy_node)
