/*
 * Picks the tower row once, at creation: a last passed level of 7 gives the row of level 8.
 */
#include "PoCpp/battle_pass_level_log_pObject.h"

#include "GameData/LoadConfig.h"
#include "PoCpp/NextLevel.h"

void battle_pass_level_log_pObject::deriveRows(bool merging) {
    // A merge leaves the held row as it is.
    if (merging) return;
    int next = 0;
    set_battle_pass_level_config(nextLevelOf(get_last_pass_level(), next) ? LoadConfig::load_battle_pass_level(next)
                                                                          : nullptr);
}
