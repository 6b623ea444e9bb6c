#pragma once
// What the two sides of a battle share: the side record ("ar" or "dr" of the
// battle's description), of which the client uses the team kind and the
// enemy's stage row id and keeps the rest.
#include <string>

#include <json/value.h>

#include "PoCpp/MemberRecord.h"

#define BattleObject_KEYS(I, T)                                                                                \
    I("i", battle_id)                                                                                          \
    T("n", battle_name)                                                                                        \
    I("sk_tp", battle_skill_type)                                                                              \
    I("sk_lv", battle_skill_level) I("tp", battle_type) I("stage", battle_stage) I("curr_s", battle_cur_stage) \
        I("sg_i", battle_stage_index)

class BattleObject : public MemberRecord {
    MEMBER_RECORD(BattleObject, BattleObject_KEYS)

protected:
    // What reading a side parsed; the lists point into it.
    struct ParsedSide {
        Json::Value body;
        Json::Value side;
        Json::Value lists;
    };
    // Reads the side's keys from the description text (the side member as
    // its text would be read); the side's "s_c", its card lists, or null
    // when there are none.
    const Json::Value* readSide(const std::string& text, const char* side, ParsedSide& parsed);
};
