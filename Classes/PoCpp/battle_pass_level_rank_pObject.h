#pragma once
// One row of the pass-level ranking: the ranked player, the highest level
// passed and the five card types.
#include <string>

#include "PoCpp/MemberRecord.h"

#define battle_pass_level_rank_pObject_KEYS(I, T)                                                               \
    I("0", id)                                                                                                  \
    I("1", account_id) I("2", rank) I("3", max_level) T("4", role_name) I("5", card_type_1) I("6", card_type_2) \
        I("7", card_type_3) I("8", card_type_4) I("9", card_type_5)

class battle_pass_level_rank_pObject : public MemberRecord {
    MEMBER_RECORD(battle_pass_level_rank_pObject, battle_pass_level_rank_pObject_KEYS)
};
