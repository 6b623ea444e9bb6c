/*
 * Declares the record of one ranking row as a key table and a class that expands it.
 */
#pragma once
// One row of the world-boss damage ranking.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define world_boss_rank_object_KEYS(I, T)                                                                     \
    I("0", id)                                                                                                \
    I("1", boss_type) I("2", account_id) T("3", role_name) I("4", first_battle_time) I("5", last_battle_time) \
        I("6", total_damage) I("7", damage_rank) I("8", battle_count) I("9", rank_flag)

class world_boss_rank_object : public DictionaryRecord {
    DICTIONARY_RECORD(world_boss_rank_object, world_boss_rank_object_KEYS)
};
