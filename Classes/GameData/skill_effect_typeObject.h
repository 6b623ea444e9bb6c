/*
 * Declares skill_effect_typeObject, whose keys fall into three groups: song, fly and hit. Each
 * group has a name, the only T entries, and a time; song and fly also have a type, while hit has
 * hit_act_action_time instead.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "skill_effect_type.json". Keys in declaration order.
#define skill_effect_type_KEYS(I, T, K)                                                                        \
    T(skill_effect_type, fly_act_name)                                                                         \
    I(skill_effect_type, song_act_type) I(skill_effect_type, fly_act_time) T(skill_effect_type, song_act_name) \
        I(skill_effect_type, hit_act_action_time) T(skill_effect_type, hit_act_name)                           \
            I(skill_effect_type, song_act_time) I(skill_effect_type, id) I(skill_effect_type, fly_act_type)    \
                I(skill_effect_type, skill_type) I(skill_effect_type, hit_act_time)

JSON_ROW_CLASS_BEGIN(skill_effect_type)
JSON_ROW_CLASS_END(skill_effect_type)
