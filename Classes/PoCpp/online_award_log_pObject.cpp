/*
 * Looks the award's row up by id, again after each merge.
 */
#include "PoCpp/online_award_log_pObject.h"

#include "GameData/LoadConfig.h"

void online_award_log_pObject::deriveRows(bool) {
    set_online_award_config(LoadConfig::load_online_award_config(get_id()));
}
