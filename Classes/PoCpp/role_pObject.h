#pragma once
// The player's role: level, experience, stamina and activity, the three
// currencies, prestige and title. Kept by CoreData and merged with the
// "game_role" part of change sets; the experience and title rows follow the
// level and title at creation and at every merge.
#include <string>

#include "GameData/role_expObject.h"
#include "GameData/role_titleObject.h"
#include "PoCpp/DictionaryRecord.h"

#define role_pObject_KEYS(I, T)                                                                                    \
    I("0", id)                                                                                                     \
    I("1", account_id) T("2", name) I("3", level) I("4", exp) I("5", stamina) I("6", max_stamina) I("7", activity) \
        I("8", max_activity) I("9", gold) I("10", stone) I("11", diamond) I("12", prestige) I("13", title)         \
            I("14", vip_level) I("15", union_id) I("16", team_command) I("17", card_exp) I("18", f_capacity)       \
                I("19", relation_point)

class role_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(role_pObject, role_pObject_KEYS)
    RECORD_ROW(role_expObject, exp_config)
    RECORD_ROW(role_titleObject, role_title_config)

protected:
    void deriveRows(bool merging) override;
};
