#pragma once
// The role's limits, counters and timers (capacities, regeneration and
// purchase times, the chosen role skill). Kept by CoreData and merged with the
// "game_role_detail" part of change sets. The skill row follows the chosen
// skill at creation and merge only, not when the setter is used.
#include <string>

#include "GameData/role_skillObject.h"
#include "PoCpp/DictionaryRecord.h"

#define role_detail_pObject_KEYS(I, T)                                                                        \
    I("0", id)                                                                                                \
    I("1", account_id) I("2", current_role_skill_id) I("3", last_check_stamina) I("4", last_check_activity)   \
        I("5", max_card) I("6", max_item) I("7", max_friend) I("8", card_take_round) I("9", last_add_stamina) \
            I("10", last_add_stamina_count) I("11", last_add_activity) I("12", last_add_activity_count)       \
                I("13", last_take_card_diamond_free)

class role_detail_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(role_detail_pObject, role_detail_pObject_KEYS)
    RECORD_ROW(role_skillObject, role_skill_config)

protected:
    void deriveRows(bool merging) override;
};
