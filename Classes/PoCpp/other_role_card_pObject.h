/*
 * Keeps another player's card as a dictionary with typed access, beside a row that is derived
 * again on every merge.
 */
#pragma once
// One card of another player, with its card-type row.
#include <string>

#include "GameData/card_typeObject.h"
#include "PoCpp/DictionaryRecord.h"

#define other_role_card_pObject_KEYS(I, T) \
    I("0", card_type_id) I("1", card_level) I("2", card_id) I("3", is_captain) I("4", fight_value)

class other_role_card_pObject : public DictionaryRecord {
    // Calling set_card_type_id changes the value alone; the held row stays until rows are derived
    // again.
    DICTIONARY_RECORD(other_role_card_pObject, other_role_card_pObject_KEYS)
    RECORD_ROW(card_typeObject, card_config)

protected:
    void deriveRows(bool merging) override;
};
