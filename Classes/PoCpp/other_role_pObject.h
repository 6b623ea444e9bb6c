#pragma once
// Another player as the arena, treasure-snatching, enemy, recommendation,
// search and team-invite lists show one, with the cards that player sent
// under "4" (each element's "card" object, one other_role_card_pObject each).
#include <string>

#include "PoCpp/DictionaryRecord.h"
#include "engine/base/Array.h"

#define other_role_pObject_KEYS(I, T) \
    I("0", id)                        \
    T("1", name) I("2", level) I("3", fighting_value) I("5", rank_value) I("6", friends_value) I("7", rob_type)

class other_role_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(other_role_pObject, other_role_pObject_KEYS)
    RECORD_ROW(lumen::Array, other_role_card_list)
    // The dictionary keeps no arrays, so the card list is read from the text
    // itself. A merge whose text carries no "4" keeps the cards held.
    void initWithJson(const std::string& text) override;
    void upgradeWithJson(const std::string& text) override;

    // Higher rank value first (equal values keep no order).
    static bool sort_rank_level(lumen::Ref* a, lumen::Ref* b);

private:
    // The records of the "card" members of the elements of key "4".
    static lumen::Array* read_cards(const std::string& cards);
};
