#pragma once
#include "GameData/JsonObject.h"

// The row of "role_title.json". Keys in declaration order.
#define role_title_KEYS(I, T, K)                                                                               \
    I(role_title, add_def)                                                                                     \
    I(role_title, add_max_stamina) I(role_title, add_crit) I(role_title, add_max_activity) I(role_title, name) \
        I(role_title, add_avoid) I(role_title, add_hp) I(role_title, id) I(role_title, add_att)                \
            I(role_title, upgrade_prestige) I(role_title, add_speed)

JSON_ROW_CLASS_BEGIN(role_title)
JSON_ROW_CLASS_END(role_title)
