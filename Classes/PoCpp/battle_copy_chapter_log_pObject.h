#pragma once
// The player's progress in one instance chapter, with the chapter's row. A
// chapter without a row still builds (with no row) and is reported.
#include <string>

#include "GameData/battle_copyObject.h"
#include "PoCpp/MemberRecord.h"

#define battle_copy_chapter_log_pObject_KEYS(I, T) \
    I("0", id) I("1", account_id) I("2", chapter_id) I("3", total_star) I("4", is_passed) I("5", is_award_getted)

class battle_copy_chapter_log_pObject : public MemberRecord {
    MEMBER_RECORD(battle_copy_chapter_log_pObject, battle_copy_chapter_log_pObject_KEYS)
    RECORD_ROW(battle_copyObject, config)
    void initWithJson(const std::string& text) override;

protected:
    void deriveRows() override;
};
