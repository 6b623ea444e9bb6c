#pragma once
#include "GameData/JsonObject.h"

// The row of "role_exp.json". Keys in declaration order.
#define role_exp_KEYS(I, T, K)                                                                                \
    I(role_exp, add_max_item_count)                                                                           \
    I(role_exp, max_card_in_formation) I(role_exp, add_max_card_count) I(role_exp, max_stamina)               \
        I(role_exp, add_activity) I(role_exp, add_max_friend_count) I(role_exp, max_activity) I(role_exp, id) \
            I(role_exp, command) I(role_exp, upgrade_exp) I(role_exp, add_stamina)

JSON_ROW_CLASS_BEGIN(role_exp)
JSON_ROW_CLASS_END(role_exp)
