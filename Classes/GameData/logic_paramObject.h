#pragma once
#include "GameData/JsonObject.h"

// A row class without a table file. Keys in declaration order.
#define logic_param_KEYS(I, T, K) T(logic_param, id) I(logic_param, value) T(logic_param, desc)

JSON_ROW_CLASS_BEGIN(logic_param)
JSON_ROW_CLASS_END(logic_param)
