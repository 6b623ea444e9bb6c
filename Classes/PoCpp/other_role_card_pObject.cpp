/*
 * Looks up the card-type row by card_type_id, again after each merge.
 */
#include "PoCpp/other_role_card_pObject.h"

#include "GameData/CardConfig.h"

void other_role_card_pObject::deriveRows(bool) {
    set_card_config(CardConfig::shareConfig()->query_card_type_config_card_id(get_card_type_id()));
}
