#pragma once
#include "GameData/JsonObject.h"

// The row of "card_skill_buff_type.json". Keys in declaration order.
#define card_skill_buff_type_KEYS(I, T, K) I(card_skill_buff_type, id) I(card_skill_buff_type, sustained_round)

JSON_ROW_CLASS_BEGIN(card_skill_buff_type)
JSON_ROW_CLASS_END(card_skill_buff_type)
