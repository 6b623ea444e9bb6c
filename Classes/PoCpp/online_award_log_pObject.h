#pragma once
// The online-time award: the award waiting (0 when none is left), its row,
// and the seconds left until it can be taken.
#include <string>

#include "GameData/online_awardObject.h"
#include "PoCpp/DictionaryRecord.h"

#define online_award_log_pObject_KEYS(I, T) I("0", id) I("1", online_time)

class online_award_log_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(online_award_log_pObject, online_award_log_pObject_KEYS)
    RECORD_ROW(online_awardObject, online_award_config)

protected:
    void deriveRows(bool merging) override;
};
