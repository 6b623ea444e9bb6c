/*
 * Declares the record of the diamond totals as a key table and a class that expands it.
 */
#pragma once
// The player's diamond totals.
#include <string>

#include "PoCpp/MemberRecord.h"

// The entries are all integers; the quoted numbers are the JSON keys, so they must match the
// server's.
#define role_log_pObject_KEYS(I, T) I("0", id) I("1", account_id) I("2", total_charge_diamond) I("3", total_use_diamond)

class role_log_pObject : public MemberRecord {
    MEMBER_RECORD(role_log_pObject, role_log_pObject_KEYS)
};
