#pragma once
// The player's standing in the arena: the current rank, the rank at the end of
// the last day and whether that day's award was taken.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define arena_role_pObject_KEYS(I, T)                                                                             \
    I("0", id)                                                                                                    \
    I("1", account_id) I("2", last_day_rank) I("3", is_last_day_award_get) I("4", current_rank) T("5", role_name) \
        I("6", role_level) I("7", last_refresh_role_info)

class arena_role_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(arena_role_pObject, arena_role_pObject_KEYS)
};
