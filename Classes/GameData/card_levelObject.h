/*
 * Declares the card_level row class from a list of seven keys, all passed to I.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "card_level.json". Keys in declaration order.
#define card_level_KEYS(I, T, K)                                                                 \
    I(card_level, cost_exp_all)                                                                  \
    I(card_level, level) I(card_level, cost_gold) I(card_level, cost_gold_all) I(card_level, id) \
        I(card_level, cost_exp) I(card_level, quality)

// cost_exp and cost_gold each have an _all counterpart with its own accessor.
JSON_ROW_CLASS_BEGIN(card_level)
JSON_ROW_CLASS_END(card_level)
