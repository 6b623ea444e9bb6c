#pragma once
// One slot of the player's card team.
#include <string>

#include "PoCpp/MemberRecord.h"

#define role_card_team_pObject_KEYS(I, T) \
    I("0", id) I("1", account_id) I("2", card_id) I("3", card_type) I("4", team_position) I("5", is_leader)

class role_card_team_pObject : public MemberRecord {
    MEMBER_RECORD(role_card_team_pObject, role_card_team_pObject_KEYS)
    // Ascending team position (equal positions keep no order).
    static bool sort_team_pos(lumen::Ref* a, lumen::Ref* b);
};
