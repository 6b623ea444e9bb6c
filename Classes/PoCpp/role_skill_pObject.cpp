/*
 * Derives a skill's configuration rows from its type and level: the skill itself, the current
 * level, the next level and the title the current level requires. The steps depend on each other,
 * since the title is found through the level row stored just before.
 */
#include "PoCpp/role_skill_pObject.h"

#include "GameData/LoadConfig.h"
#include "PoCpp/NextLevel.h"

void role_skill_pObject::deriveRows() {
    set_skill_config(LoadConfig::load_role_skill(get_skill_type()));
    set_skill_level_config(LoadConfig::load_role_skill_level(get_skill_type(), get_level()));
    // nextLevelOf fills this in. The condition is evaluated before the lookup that uses the
    // number, and when it is false the next row is set to null instead.
    int next = 0;
    set_next_skill_level_config(
        nextLevelOf(get_level(), next) ? LoadConfig::load_role_skill_level(get_skill_type(), next) : nullptr);
    // Reads back the row stored above, so this must stay after that setter. With no row for this
    // type and level the title is set to null too, which clears one left from an earlier level.
    role_skill_levelObject* level = get_skill_level_config();
    set_role_title_config(level != nullptr ? LoadConfig::load_role_title(level->getrole_skill_level_req_role_title())
                                           : nullptr);
}
