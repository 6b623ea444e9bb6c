#pragma once
#include "GameData/JsonObject.h"

// The row of "card_union_card.json". Keys in declaration order.
#define card_union_card_KEYS(I, T, K) \
    I(card_union_card, id) I(card_union_card, card_union_type) I(card_union_card, class_id)

JSON_ROW_CLASS_BEGIN(card_union_card)
JSON_ROW_CLASS_END(card_union_card)
