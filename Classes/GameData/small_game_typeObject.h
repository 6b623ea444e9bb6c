#pragma once
#include "GameData/JsonObject.h"

// The row of "small_game_type.json". Keys in declaration order.
#define small_game_type_KEYS(I, T, K) \
    I(small_game_type, number) I(small_game_type, id) I(small_game_type, drop_id) I(small_game_type, type)

JSON_ROW_CLASS_BEGIN(small_game_type)
JSON_ROW_CLASS_END(small_game_type)
