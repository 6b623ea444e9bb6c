/*
 * Treats a role's three single records and its lists as one unit when asking for or clearing
 * changes. The lists are reached through one table of member pointers, so a list left out of it
 * would be missed by both.
 */
#include "RoleState.h"

namespace gameserver {

const std::vector<RoleState::Named>& RoleState::lists() {
    static const std::vector<Named> named = {
        {"card", &RoleState::cards},
        {"team", &RoleState::team},
        {"item", &RoleState::items},
        {"chip", &RoleState::chips},
        {"equip", &RoleState::equipment},
        {"card_skill", &RoleState::cardSkills},
        {"role_skill", &RoleState::roleSkills},
        {"task", &RoleState::tasks},
        {"buff", &RoleState::buffs},
        {"exhibit", &RoleState::exhibits},
    };
    return named;
}

bool RoleState::changed() const {
    if (role.changed() || detail.changed() || meta.changed()) return true;
    // Stops at the first changed list.
    for (const Named& named : lists())
        if ((this->*named.list).changed()) return true;
    return false;
}

void RoleState::clearChanges() {
    role.clearChanges();
    detail.clearChanges();
    meta.clearChanges();
    for (const Named& named : lists()) (this->*named.list).clearChanges();
}

}  // namespace gameserver
