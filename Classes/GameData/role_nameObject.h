#pragma once
#include "GameData/JsonObject.h"

// A row class without a table file. Keys in declaration order.
#define role_name_KEYS(I, T, K) I(role_name, id) T(role_name, str)

JSON_ROW_CLASS_BEGIN(role_name)
JSON_ROW_CLASS_END(role_name)
