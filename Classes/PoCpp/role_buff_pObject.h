#pragma once
// A timed buff on the role: its kind, its span and its value.
#include <string>

#include "PoCpp/MemberRecord.h"

#define role_buff_pObject_KEYS(I, T) \
    I("0", id) I("1", account_id) I("2", buff_type) I("3", begin_time) I("4", end_time) I("5", additional_value)

class role_buff_pObject : public MemberRecord {
    MEMBER_RECORD(role_buff_pObject, role_buff_pObject_KEYS)
};
