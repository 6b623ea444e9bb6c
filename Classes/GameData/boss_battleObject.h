/*
 * Declares the boss_battle row class from a list of ten keys, all passed to I.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "boss_battle.json". Keys in declaration order.
#define boss_battle_KEYS(I, T, K)                                                                                 \
    I(boss_battle, begin_minute)                                                                                  \
    I(boss_battle, req_level) I(boss_battle, duration_seconds) I(boss_battle, repeat_type) I(boss_battle, npc_id) \
        I(boss_battle, week_day) I(boss_battle, id) I(boss_battle, begin_hour) I(boss_battle, boss_type)          \
            I(boss_battle, total_life)

// begin_hour and begin_minute are separate keys, so a reader of the start time needs both
// accessors.
JSON_ROW_CLASS_BEGIN(boss_battle)
JSON_ROW_CLASS_END(boss_battle)
