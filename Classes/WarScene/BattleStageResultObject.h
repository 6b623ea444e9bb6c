#pragma once
// The end of one stage of a battle.
#include <string>

#include "PoCpp/MemberRecord.h"

#define BattleStageResultObject_KEYS(I, T) I("i", stage_result_id)

class BattleStageResultObject : public MemberRecord {
    MEMBER_RECORD(BattleStageResultObject, BattleStageResultObject_KEYS)
    static BattleStageResultObject* createWithJson(const std::string& text) { return createFromJson(text); }
};
