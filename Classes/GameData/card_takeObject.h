#pragma once
#include "GameData/JsonObject.h"

// The row of "card_take.json". Keys in declaration order.
#define card_take_KEYS(I, T, K) I(card_take, id) I(card_take, cost)

JSON_ROW_CLASS_BEGIN(card_take)
JSON_ROW_CLASS_END(card_take)
