/*
 * Declares the battle_npc_stage row class from a list of twelve keys, each tagged with the table
 * name that prefixes its accessors.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "battle_npc_stage.json". Keys in declaration order.
#define battle_npc_stage_KEYS(I, T, K)                                                                         \
    I(battle_npc_stage, card_type_4)                                                                           \
    I(battle_npc_stage, npc_id) I(battle_npc_stage, state_index) I(battle_npc_stage, card_type_5)              \
        I(battle_npc_stage, template_type) I(battle_npc_stage, award_gold) I(battle_npc_stage, card_type_6)    \
            I(battle_npc_stage, award_stone) I(battle_npc_stage, card_type_1) I(battle_npc_stage, card_type_2) \
                I(battle_npc_stage, id) I(battle_npc_stage, card_type_3)

// The numbered card_type keys stand in the order 4, 5, 6, 1, 2, 3, so position in the list does
// not give the number.
JSON_ROW_CLASS_BEGIN(battle_npc_stage)
JSON_ROW_CLASS_END(battle_npc_stage)
