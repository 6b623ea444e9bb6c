#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "RecordList.h"

namespace gameserver {

// Everything the server keeps of one account's role, under the client's
// record keys, as the store holds it:
//   role       "game_role"         "0" id, "1" account, "2" name, "3" level, "4" exp,
//                                  "5"/"6" stamina and cap, "7"/"8" activity and cap,
//                                  "9" gold, "10" stone, "11" diamonds, "12" prestige,
//                                  "13" title, "14" VIP, "15" union, "16" command,
//                                  "17" card-experience pool, "18" fight capacity,
//                                  "19" friend points
//   detail     "game_role_detail"  "2" current role skill, "9".."12" last stamina and
//                                  activity purchase with the day's counts, ...
//   cards      "game_card", team "game_role_card_team", items "game_item",
//   chips      "game_item_chip", equipment "game_equip", cardSkills "game_card_skill",
//   roleSkills "game_role_skill", tasks "game_task_log",
//   buffs      "game_role_buff", exhibits "game_card_exhibit"
//   meta       the server's own values: "guide" (the newbie-guide checkpoint),
//              "battle" (the battle running, 0 none)
struct RoleState {
    Record role;
    Record detail;
    Record meta;
    RecordList cards, team, items, chips, equipment, cardSkills, roleSkills, tasks, buffs, exhibits;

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
