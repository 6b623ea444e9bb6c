#pragma once
// One stack of item chips the player owns.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define item_chip_pObject_KEYS(I, T) I("0", id) I("1", account_id) I("2", item_type) I("3", item_count)

class item_chip_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(item_chip_pObject, item_chip_pObject_KEYS)
};
