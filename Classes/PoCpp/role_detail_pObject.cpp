/*
 * Keeps the role's skill row in step with its current skill id by looking the row up again
 * whenever rows are derived.
 */
#include "PoCpp/role_detail_pObject.h"

#include "GameData/LoadConfig.h"

// The flag that tells a merge from a creation is ignored: the lookup runs in both cases, even if
// the merge left the skill id as it was.
void role_detail_pObject::deriveRows(bool) {
    set_role_skill_config(LoadConfig::load_role_skill(get_current_role_skill_id()));
}
