#include "PoCpp/role_skill_pObject.h"

#include "GameData/LoadConfig.h"

void role_skill_pObject::deriveRows() {
    set_skill_config(LoadConfig::load_role_skill(get_skill_type()));
    set_skill_level_config(LoadConfig::load_role_skill_level(get_skill_type(), get_level()));
    set_next_skill_level_config(LoadConfig::load_role_skill_level(get_skill_type(), get_level() + 1));
    role_skill_levelObject* level = get_skill_level_config();
    set_role_title_config(level != nullptr ? LoadConfig::load_role_title(level->getrole_skill_level_req_role_title())
                                           : nullptr);
}
