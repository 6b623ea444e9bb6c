/*
 * Declares the card_nature row class from a list of ten keys, all passed to I.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "card_nature.json". Keys in declaration order.
#define card_nature_KEYS(I, T, K)                                                                               \
    I(card_nature, req_stone)                                                                                   \
    I(card_nature, level) I(card_nature, all_stone) I(card_nature, add_value) I(card_nature, cost_item_type)    \
        I(card_nature, req_card_level) I(card_nature, id) I(card_nature, cost_gold) I(card_nature, nature_type) \
            I(card_nature, cost_item_count)

// req_stone and all_stone are distinct keys; the item cost is split into cost_item_type and
// cost_item_count.
JSON_ROW_CLASS_BEGIN(card_nature)
JSON_ROW_CLASS_END(card_nature)
