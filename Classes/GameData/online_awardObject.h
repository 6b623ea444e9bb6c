#pragma once
#include "GameData/JsonObject.h"

// The row of "online_award.json". Keys in declaration order.
#define online_award_KEYS(I, T, K) \
    I(online_award, name)          \
    I(online_award, id) I(online_award, online_time) I(online_award, next_id) I(online_award, drop_id)

JSON_ROW_CLASS_BEGIN(online_award)
JSON_ROW_CLASS_END(online_award)
