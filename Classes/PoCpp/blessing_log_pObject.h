/*
 * Gives typed access by key to the held blessing values; a partial update replaces only the keys
 * it carries.
 */
#pragma once
// The daily blessing counter.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define blessing_log_pObject_KEYS(I, T) I("0", id) I("1", account_id) I("2", last_bless_date) I("3", day_bless_count)

class blessing_log_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(blessing_log_pObject, blessing_log_pObject_KEYS)
};
