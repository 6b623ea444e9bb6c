#pragma once
#include "GameData/JsonObject.h"

// The row of "item_chip.json". Keys in declaration order.
#define item_chip_KEYS(I, T, K) \
    I(item_chip, sell_price)    \
    I(item_chip, id) I(item_chip, drop_chapter) T(item_chip, image_file) I(item_chip, name) I(item_chip, desc)

JSON_ROW_CLASS_BEGIN(item_chip)
JSON_ROW_CLASS_END(item_chip)
