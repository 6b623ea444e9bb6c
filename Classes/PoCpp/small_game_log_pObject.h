#pragma once
// The daily counter of one mini game: the time of the last award and the
// awards taken on that day.
#include <string>

#include "PoCpp/DictionaryRecord.h"

#define small_game_log_pObject_KEYS(I, T) \
    I("0", id) I("1", account_id) I("2", game_type) I("3", last_get_award_date) I("4", last_day_get_count)

class small_game_log_pObject : public DictionaryRecord {
public:
    // Writes the server's text to the debug log, then builds the record.
    static small_game_log_pObject* createFromJson(const std::string& text);
    small_game_log_pObject_KEYS(DICTIONARY_RECORD_INT, DICTIONARY_RECORD_TEXT)

        protected : ~small_game_log_pObject() override = default;
};
