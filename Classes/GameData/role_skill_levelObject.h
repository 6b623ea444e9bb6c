#pragma once
#include "GameData/JsonObject.h"

// The row of "role_skill_level.json". Keys in declaration order.
#define role_skill_level_KEYS(I, T, K)                                                             \
    I(role_skill_level, cost_stone)                                                                \
    I(role_skill_level, level) I(role_skill_level, cost_gold) I(role_skill_level, req_role_level)  \
        I(role_skill_level, add_value) I(role_skill_level, req_role_title) I(role_skill_level, id) \
            I(role_skill_level, cost_prestige) I(role_skill_level, skill_type)

JSON_ROW_CLASS_BEGIN(role_skill_level)
JSON_ROW_CLASS_END(role_skill_level)
