#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/store/Record.h"
#include "server/store/RecordList.h"

namespace gameserver {

// Everything the server keeps of one account's role, under the client's
// record keys (RecordKeys.h), as the store holds it: the role ("game_role"),
// its detail ("game_role_detail"), the server's own values of it (meta:
// the newbie-guide checkpoint, the battle running, record id counters) and
// its lists of cards, team slots, items, chips, equipment, card and role
// skills, tasks, buffs, handbook entries, battles and instance progress
// (node, section and chapter logs), its friends, the friend requests it was sent
// and the mails it received, and the roles that snatched from it.
struct RoleState {
    Record role;
    Record detail;
    Record meta;
    RecordList cards, team, items, chips, equipment, cardSkills, roleSkills, tasks, buffs, exhibits;
    RecordList battles, nodeLogs, sectionLogs, chapterLogs;
    RecordList friends, friendRequests, mails;
    RecordList enemies;

    // The lists with the names the store keeps them under.
    struct Named {
        const char* kind;
        RecordList RoleState::*list;
    };
    static const std::vector<Named>& lists();

    bool changed() const;
    void clearChanges();
};

}  // namespace gameserver
