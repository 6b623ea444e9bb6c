#pragma once
// One piece of equipment the player owns, with its stats as the server
// computed them and the card (and slot 1 to 6) that wears it.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define equip_pObject_KEYS(I, T)                                                                             \
    I("0", id)                                                                                               \
    I("1", account_id) I("2", card_id) I("3", equip_type) I("4", strengthen_level) I("5", hp) I("6", attack) \
        I("7", defense) I("8", crit) I("9", avoid) I("10", speed) I("11", position)

class equip_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(equip_pObject, equip_pObject_KEYS)
};
