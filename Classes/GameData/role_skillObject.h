#pragma once
#include "GameData/JsonObject.h"

// The row of "role_skill.json". Keys in declaration order.
#define role_skill_KEYS(I, T, K) \
    I(role_skill, effect_type)   \
    I(role_skill, id) I(role_skill, skill_effect_type) I(role_skill, name) I(role_skill, desc)

JSON_ROW_CLASS_BEGIN(role_skill)
JSON_ROW_CLASS_END(role_skill)
