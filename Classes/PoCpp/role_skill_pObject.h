#pragma once
// A role skill the player owns, with its skill row, the rows of its level
// and of the next level (none at the top level) and the title its level
// asks for.
#include <string>

#include "GameData/role_skillObject.h"
#include "GameData/role_skill_levelObject.h"
#include "GameData/role_titleObject.h"
#include "PoCpp/MemberRecord.h"

#define role_skill_pObject_KEYS(I, T) I("0", id) I("1", account_id) I("2", skill_type) I("3", level)

class role_skill_pObject : public MemberRecord {
    MEMBER_RECORD(role_skill_pObject, role_skill_pObject_KEYS)
    RECORD_ROW(role_skillObject, skill_config)
    RECORD_ROW(role_skill_levelObject, skill_level_config)
    RECORD_ROW(role_skill_levelObject, next_skill_level_config)
    RECORD_ROW(role_titleObject, role_title_config)

protected:
    void deriveRows() override;
};
