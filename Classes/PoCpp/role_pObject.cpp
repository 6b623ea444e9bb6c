/*
 * Looks up the experience row for the role's level and the title row for its title, and stores
 * both in the record.
 */
#include "PoCpp/role_pObject.h"

#include "GameData/LoadConfig.h"

// The merge flag is ignored, so both rows are fetched again even when neither the level nor the
// title changed.
void role_pObject::deriveRows(bool) {
    set_exp_config(LoadConfig::loadRoleExpForLevel(get_level()));
    set_role_title_config(LoadConfig::load_role_title(get_title()));
}
