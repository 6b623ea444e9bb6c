#pragma once
#include "GameData/JsonObject.h"

// The row of "template_type.json". Keys in declaration order.
#define template_type_KEYS(I, T, K)                                                                                   \
    I(template_type, position_type)                                                                                   \
    I(template_type, id) I(template_type, boss_position) I(template_type, position_x) I(template_type, template_type) \
        I(template_type, position_y)

JSON_ROW_CLASS_BEGIN(template_type)
JSON_ROW_CLASS_END(template_type)
