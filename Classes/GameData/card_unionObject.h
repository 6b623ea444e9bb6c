/*
 * Declares the card_union row class from a list of nine keys, all passed to I.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "card_union.json". Keys in declaration order.
#define card_union_KEYS(I, T, K)                                                                                  \
    I(card_union, add_speed)                                                                                      \
    I(card_union, add_att) I(card_union, name) I(card_union, add_def) I(card_union, desc) I(card_union, add_crit) \
        I(card_union, id) I(card_union, add_avoid) I(card_union, add_hp)

// Six add_ keys sit between name, desc and id, so the list is not grouped.
JSON_ROW_CLASS_BEGIN(card_union)
JSON_ROW_CLASS_END(card_union)
