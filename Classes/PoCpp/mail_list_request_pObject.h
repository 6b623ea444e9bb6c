#pragma once
// One entry of the mail list; its id opens and deletes the mail.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define mail_list_request_pObject_KEYS(I, T) \
    I("i", id) T("sn", sender_name) I("s_d", mail_date) T("t", title) I("mtp", type)

class mail_list_request_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(mail_list_request_pObject, mail_list_request_pObject_KEYS)
};
