#pragma once
// One opened mail. Mails of templates 1 and 2 are written by the server: their
// body is an object with the role name ("rn") and the amount ("g") that the
// string-table sentence of the template shows; other mails show their body
// as sent.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define mail_pObject_KEYS(I, T)                                                                           \
    I("i", id)                                                                                            \
    I("si", sender_id) I("2", receiver_id) T("sn", sender_name) T("4", receiver_name) I("s_d", mail_date) \
        I("mtp", mail_type) I("mtl", template) T("t", title)

class mail_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(mail_pObject, mail_pObject_KEYS)
    // The body as the mail screen shows it, formatted on every call.
    std::string get_content() const;
    void set_content(const std::string& value) { writeText("ct", value); }
};
