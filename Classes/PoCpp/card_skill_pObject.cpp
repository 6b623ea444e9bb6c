/*
 * Finds the rows of one skill type at the card skill's level and the level after.
 */
#include "PoCpp/card_skill_pObject.h"

#include "GameData/CardConfig.h"
#include "PoCpp/NextLevel.h"

void card_skill_pObject::deriveRows() {
    CardConfig* cards = CardConfig::shareConfig();
    set_curr_skill_config(cards->query_card_skill_type(get_skill_type(), get_level()));
    int level = 0;
    card_skill_typeObject* next =
        nextLevelOf(get_level(), level) ? cards->query_card_skill_type(get_skill_type(), level) : nullptr;
    // Needs the current row set first, since that row stands in when no next one is found.
    set_next_skill_config(next != nullptr ? next : get_curr_skill_config());
}
