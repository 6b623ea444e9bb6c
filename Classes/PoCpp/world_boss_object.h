#pragma once
// One world-boss event: its span and status, the boss's life and the names of
// its first and last killers.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define world_boss_object_KEYS(I, T)                                                                            \
    I("0", id)                                                                                                  \
    I("1", boss_type) I("2", start_time) I("3", end_time) I("4", status) I("5", launch_index) I("6", boss_life) \
        I("7", attack_count) I("8", last_boss_kill_success) T("f_h_r_n", first_kill_name) T("l_h_r_n", last_kill_name)

class world_boss_object : public DictionaryRecord {
    DICTIONARY_RECORD(world_boss_object, world_boss_object_KEYS)
};
