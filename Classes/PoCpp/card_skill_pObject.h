#pragma once
// One skill of an owned card, with the skill rows of its level and of the
// next level; at the top level the next row is the current one.
#include <string>

#include "GameData/card_skill_typeObject.h"
#include "PoCpp/MemberRecord.h"

#define card_skill_pObject_KEYS(I, T) I("0", id) I("1", card_id) I("2", position) I("3", skill_type) I("4", level)

class card_skill_pObject : public MemberRecord {
    MEMBER_RECORD(card_skill_pObject, card_skill_pObject_KEYS)
    RECORD_ROW(card_skill_typeObject, curr_skill_config)
    RECORD_ROW(card_skill_typeObject, next_skill_config)

protected:
    void deriveRows() override;
};
