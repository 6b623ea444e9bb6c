#pragma once
// The player's progress on one node of an instance section.
#include <string>

#include "PoCpp/MemberRecord.h"

#define battle_copy_node_log_pObject_KEYS(I, T) \
    I("0", id) I("1", account_id) I("2", section_id) I("3", node_id) I("4", last_pass_date) I("5", day_pass_count)

class battle_copy_node_log_pObject : public MemberRecord {
    MEMBER_RECORD(battle_copy_node_log_pObject, battle_copy_node_log_pObject_KEYS)
};
