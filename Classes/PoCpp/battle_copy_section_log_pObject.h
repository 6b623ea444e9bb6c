#pragma once
// The player's progress in one instance section, with the section's row.
#include <string>

#include "GameData/battle_copy_sectionObject.h"
#include "PoCpp/MemberRecord.h"

#define battle_copy_section_log_pObject_KEYS(I, T) \
    I("0", id) I("1", account_id) I("2", chapter_id) I("3", section_id) I("4", passed_difficulty_type)

class battle_copy_section_log_pObject : public MemberRecord {
    MEMBER_RECORD(battle_copy_section_log_pObject, battle_copy_section_log_pObject_KEYS)
    RECORD_ROW(battle_copy_sectionObject, section_config)
    // Smaller section id first (equal ids keep no order).
    static bool sort_section_index(lumen::Ref* a, lumen::Ref* b);

protected:
    void deriveRows() override;
};
