/*
 * Declares the record of the union bonuses as a key table and a class that expands it.
 */
#pragma once
// The attribute bonuses the player's card unions give.
#include <string>

#include "PoCpp/MemberRecord.h"

// Each entry pairs a JSON key with a field name, and all nine are integers, so the T parameter
// goes unused. It stays in the signature because the expanding macro passes both.
#define role_card_union_add_pObject_KEYS(I, T)                                                           \
    I("0", id)                                                                                           \
    I("1", account_id) I("2", add_hp) I("3", add_att) I("4", add_def) I("5", add_crit) I("6", add_avoid) \
        I("7", add_speed) I("8", union_count)

class role_card_union_add_pObject : public MemberRecord {
    MEMBER_RECORD(role_card_union_add_pObject, role_card_union_add_pObject_KEYS)
};
