#pragma once
#include "GameData/JsonObject.h"

// The row of "boss_battle_award.json". Keys in declaration order.
#define boss_battle_award_KEYS(I, T, K) \
    I(boss_battle_award, award_type)    \
    I(boss_battle_award, id) I(boss_battle_award, drop_id) I(boss_battle_award, boss_type) I(boss_battle_award, rank)

JSON_ROW_CLASS_BEGIN(boss_battle_award)
JSON_ROW_CLASS_END(boss_battle_award)
