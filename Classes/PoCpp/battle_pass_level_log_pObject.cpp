#include "PoCpp/battle_pass_level_log_pObject.h"

#include "GameData/LoadConfig.h"

void battle_pass_level_log_pObject::deriveRows(bool merging) {
    if (merging) return;
    set_battle_pass_level_config(LoadConfig::load_battle_pass_level(get_last_pass_level() + 1));
}
