#pragma once
#include "GameData/JsonObject.h"

// The row of "create_role_card.json". Keys in declaration order.
#define create_role_card_KEYS(I, T, K) I(create_role_card, id) I(create_role_card, card_type) I(create_role_card, desc)

JSON_ROW_CLASS_BEGIN(create_role_card)
JSON_ROW_CLASS_END(create_role_card)
