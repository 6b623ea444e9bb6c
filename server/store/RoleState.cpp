/*
 * Answers whether a role holds unsaved changes and forgets them, by walking one table of member
 * pointers that the store also uses to load and save the lists.
 */
#include "server/store/RoleState.h"

#include "server/store/RecordKeys.h"

namespace gameserver {

const std::vector<RoleState::Named>& RoleState::lists() {
    // Built once, on the first call. A list without a row here would be neither loaded, saved nor
    // checked for changes, so a new RecordList member needs its row and a stored name of its own.
    static const std::vector<Named> named = {
        {keys::stored::kCards, &RoleState::cards},
        {keys::stored::kTeam, &RoleState::team},
        {keys::stored::kItems, &RoleState::items},
        {keys::stored::kChips, &RoleState::chips},
        {keys::stored::kEquipment, &RoleState::equipment},
        {keys::stored::kCardSkills, &RoleState::cardSkills},
        {keys::stored::kRoleSkills, &RoleState::roleSkills},
        {keys::stored::kTasks, &RoleState::tasks},
        {keys::stored::kBuffs, &RoleState::buffs},
        {keys::stored::kExhibits, &RoleState::exhibits},
        {keys::stored::kBattles, &RoleState::battles},
        {keys::stored::kNodeLogs, &RoleState::nodeLogs},
        {keys::stored::kSectionLogs, &RoleState::sectionLogs},
        {keys::stored::kChapterLogs, &RoleState::chapterLogs},
        {keys::stored::kFriends, &RoleState::friends},
        {keys::stored::kFriendRequests, &RoleState::friendRequests},
        {keys::stored::kMails, &RoleState::mails},
        {keys::stored::kEnemies, &RoleState::enemies},
    };
    return named;
}

bool RoleState::changed() const {
    // The three single records are no part of lists(), so they are checked by hand, here and in
    // clearChanges().
    if (role.changed() || detail.changed() || meta.changed()) return true;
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
