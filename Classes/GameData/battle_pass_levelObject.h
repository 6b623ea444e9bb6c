/*
 * Declares the battle_pass_level row class from a list of fourteen keys and adds a comparator that
 * orders rows by id.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "battle_pass_level.json". Keys in declaration order.
#define battle_pass_level_KEYS(I, T, K)                                                                            \
    I(battle_pass_level, award_itemtype2)                                                                          \
    I(battle_pass_level, drop_id) I(battle_pass_level, starter_level) I(battle_pass_level, item2_count)            \
        I(battle_pass_level, npc_id) I(battle_pass_level, award_card_exp) I(battle_pass_level, award_itemtype3)    \
            I(battle_pass_level, award_gold) I(battle_pass_level, award_stone) I(battle_pass_level, item3_count)   \
                I(battle_pass_level, award_diamond) I(battle_pass_level, award_itemtype1) I(battle_pass_level, id) \
                    I(battle_pass_level, item1_count)

// Item keys come in three pairs that share a number but not a pattern: award_itemtype1 goes with
// item1_count. The pairs are scattered over the list, so change both halves together.
JSON_ROW_CLASS_BEGIN(battle_pass_level)
// Descending id.
static bool sort_battle_pass_level(lumen::Ref* a, lumen::Ref* b);
JSON_ROW_CLASS_END(battle_pass_level)
