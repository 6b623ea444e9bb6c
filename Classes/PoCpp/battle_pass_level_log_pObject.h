#pragma once
// The player's state in the pass-level tower, with the row of the level after
// the last one passed (none above the top), looked up at creation only.
#include <string>

#include "GameData/battle_pass_levelObject.h"
#include "PoCpp/DictionaryRecord.h"

#define battle_pass_level_log_pObject_KEYS(I, T)                                                                      \
    I("0", id)                                                                                                        \
    I("1", account_id) I("2", last_pass_level) I("3", last_pass_date) I("4", last_reset_date) I("5", day_reset_count) \
        I("6", max_passed_level) I("7", status) I("8", wipe_out_end_time) I("9", wipe_out_level)

class battle_pass_level_log_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(battle_pass_level_log_pObject, battle_pass_level_log_pObject_KEYS)
    RECORD_ROW(battle_pass_levelObject, battle_pass_level_config)

protected:
    void deriveRows(bool merging) override;
};
