#pragma once
// One target of a battle action: where it stands, the number shown over it,
// its HP after the action and whether it is stunned, and for how many
// turns. The target is found on the action's target side.
#include <string>

#include "PoCpp/MemberRecord.h"

#define BattlePushTargetData_KEYS(I, T) \
    I("sid", battle_push_target_sid)    \
    I("po", battle_push_target_pos)     \
    I("dam", battle_push_target_dam)    \
    I("hp", battle_push_target_hp) I("b_ty", battle_push_target_buffer_type) I("b_rd", battle_push_target_buffer_rd)

class BattlePushTargetData : public MemberRecord {
    MEMBER_RECORD(BattlePushTargetData, BattlePushTargetData_KEYS)
    static BattlePushTargetData* createWithJson(const std::string& text) { return createFromJson(text); }

    // "b_ty" of a stunned card.
    static constexpr int kStunned = 1;
};
