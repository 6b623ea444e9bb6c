#pragma once
// The handbook state of one card type.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define card_exhibit_pObject_KEYS(I, T) I("0", id) I("1", account_id) I("2", card_type) I("3", exhibit_state)

class card_exhibit_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(card_exhibit_pObject, card_exhibit_pObject_KEYS)
};
