#pragma once

#include <json/value.h>

#include "server/battle/BattleSides.h"
#include "server/battle/WinRewards.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// An arena challenge: a battle against another ranked role's battle team,
// and what its end pays and does to the two ranks.
class ArenaBattle {
public:
    // Opens the battle against the role of account `rival`: both ranked,
    // the rival another role with cards to fight, fought alone (`invited`
    // 0). kRetOk or the refusal, nothing changed.
    static int launch(RoleEdit& edit, int rival, int invited);

    // The end of the arena battle of `row`. A win pays 50000 / rank + 10000
    // gold and 1000 / rank + 500 prestige by the rival's rank, and swaps
    // the two ranks when the rival stood above (both roles saved in the
    // edit's transaction); a loss pays and changes nothing.
    static WinRewards::Result close(RoleEdit& edit, const Json::Value& row, const BattleSides& sides, bool won);
};

}  // namespace gameserver
