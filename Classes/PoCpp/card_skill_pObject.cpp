#include "PoCpp/card_skill_pObject.h"

#include "GameData/CardConfig.h"

void card_skill_pObject::deriveRows() {
    CardConfig* cards = CardConfig::shareConfig();
    set_curr_skill_config(cards->query_card_skill_type(get_skill_type(), get_level()));
    card_skill_typeObject* next = cards->query_card_skill_type(get_skill_type(), get_level() + 1);
    set_next_skill_config(next != nullptr ? next : get_curr_skill_config());
}
