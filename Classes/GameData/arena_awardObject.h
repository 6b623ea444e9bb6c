/*
 * Declares the arena_award row class from a single key list, which hands each key to a macro
 * received as a parameter.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "arena_award.json". Keys in declaration order.
#define arena_award_KEYS(I, T, K)                                                                    \
    I(arena_award, end_rank)                                                                         \
    I(arena_award, id) I(arena_award, drop_id) I(arena_award, award_gold) I(arena_award, start_rank) \
        I(arena_award, award_prestige)

// Accessor names join table and key, as in getarena_award_end_rank.
JSON_ROW_CLASS_BEGIN(arena_award)
JSON_ROW_CLASS_END(arena_award)
