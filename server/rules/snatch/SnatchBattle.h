#pragma once

#include <json/value.h>

#include "server/battle/BattleSides.h"
#include "server/battle/WinRewards.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// A treasure snatch: a battle against another role's battle team for one
// chip of a rob type (1 to 6: chip keys::battle::kChipOfRobType + the type).
class SnatchBattle {
public:
    static constexpr int kActivityCost = 6;
    static constexpr int kRobTypes = 6;

    // Opens the snatch of rob type `robType` against the role of account
    // `target`: `roleRob` is the rob type the target was listed under
    // (equal to `robType`), or 0 for a revenge on one of the role's
    // enemies; never the role itself, fought alone (`invited` 0); it costs
    // kActivityCost activity. kRetOk or the refusal, nothing changed.
    static int launch(RoleEdit& edit, int target, int invited, int roleRob, int robType);

    // The end of the snatch of `row`. A win takes one chip of the rob type
    // from the target when it holds one and gives it to the role (the
    // result's "dp_i_tp" and "dp_i_c"), and makes the role the target's
    // newest enemy, both roles saved in the edit's transaction; a loss
    // changes nothing.
    static WinRewards::Result close(RoleEdit& edit, const Json::Value& row, const BattleSides& sides, bool won);

    // The chip type of a rob type.
    static int chipOf(int robType) { return keys::battle::kChipOfRobType + robType; }
};

}  // namespace gameserver
