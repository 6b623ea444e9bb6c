#pragma once
#include "GameData/JsonObject.h"

// The row of "item_type.json". Keys in declaration order.
#define item_type_KEYS(I, T, K)                                                                       \
    T(item_type, image_file)                                                                          \
    I(item_type, usage_target) I(item_type, desc) I(item_type, usage_type) I(item_type, drop_chapter) \
        I(item_type, usage_value) I(item_type, id) I(item_type, sell_price) I(item_type, name)

JSON_ROW_CLASS_BEGIN(item_type)
JSON_ROW_CLASS_END(item_type)
