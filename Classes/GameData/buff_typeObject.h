#pragma once
#include "GameData/JsonObject.h"

// A row class without a table file. Keys in declaration order.
#define buff_type_KEYS(I, T, K) \
    I(buff_type, value) I(buff_type, id) I(buff_type, desc) I(buff_type, name) I(buff_type, time)

JSON_ROW_CLASS_BEGIN(buff_type)
JSON_ROW_CLASS_END(buff_type)
