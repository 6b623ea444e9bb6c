#pragma once
#include "GameData/JsonObject.h"

// The row of "string.json". Keys in declaration order.
#define string_KEYS(I, T, K) I(string, id) T(string, desc)

JSON_ROW_CLASS_BEGIN(string)
JSON_ROW_CLASS_END(string)
