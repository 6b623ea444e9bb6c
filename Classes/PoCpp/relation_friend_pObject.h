#pragma once
// One friend of the player. The friends screen stores the current time in
// the give-to date after the player gives the friend activity, and in the
// get date after the player collects the friend's.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define relation_friend_pObject_KEYS(I, T)                                                                           \
    I("0", id)                                                                                                       \
    I("1", account_id) I("2", friend_id) I("3", last_give_from_date) I("4", last_give_to_date) I("5", last_get_date) \
        T("6", friend_name) I("7", friend_level) I("8", friend_f_capacity)

class relation_friend_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(relation_friend_pObject, relation_friend_pObject_KEYS)
};
