#pragma once
// A card union the player has unlocked.
#include <string>

#include "PoCpp/MemberRecord.h"

#define role_card_union_pObject_KEYS(I, T) I("0", id) I("1", account_id) I("2", card_union_type)

class role_card_union_pObject : public MemberRecord {
    MEMBER_RECORD(role_card_union_pObject, role_card_union_pObject_KEYS)
};
