#pragma once
// The road-to-victory run: the day's progress, the awards taken and the
// current opponent with the types and levels of the five cards (0 for an
// empty place).
#include <string>
#include <vector>

#include "PoCpp/DictionaryRecord.h"

#define road_to_victory_pObject_KEYS(I, T)                                                                            \
    I("0", id)                                                                                                        \
    I("1", account_id) I("2", last_battle_date) I("3", last_day_pass_count) I("4", top_level) I("5", award_get_level) \
        T("6", target_role_name) I("7", target_account_id) I("8", target_role_level) I("9", card_type_1)              \
            I("10", card_level_1) I("11", card_type_2) I("12", card_level_2) I("13", card_type_3)                     \
                I("14", card_level_3) I("15", card_type_4) I("16", card_level_4) I("17", card_type_5)                 \
                    I("18", card_level_5) I("19", hp_left)

class road_to_victory_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(road_to_victory_pObject, road_to_victory_pObject_KEYS)
    // The opponent's non-zero card types, and separately the non-zero card
    // levels, in place order: a zero shortens only its own list.
    std::vector<int> get_all_card_type() const;
    std::vector<int> get_all_card_level() const;
};
