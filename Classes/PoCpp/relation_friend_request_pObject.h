/*
 * Declares the record of one friend request as a key table and a class that expands it.
 */
#pragma once
// A friend request waiting for the player's answer.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define relation_friend_request_pObject_KEYS(I, T)                                           \
    I("0", id)                                                                               \
    I("1", account_id) I("2", request_account_id) T("3", request_name) I("4", request_level) \
        I("5", request_f_capacity) I("6", request_date)

class relation_friend_request_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(relation_friend_request_pObject, relation_friend_request_pObject_KEYS)
};
