#pragma once

#include "server/battle/WinRewards.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// A battle on a floor of the pass-level tower ("battle_pass_level" row, its
// id the floor): the launch of the floor after the last one passed, and
// what its end pays and writes in the tower log.
class TowerBattle {
public:
    // Opens the battle against `floor`: a floor with a row and an enemy,
    // the one after the last passed, while no sweep runs or waits for its
    // reward, climbed alone (`invited` 0). kRetOk or the refusal, nothing
    // changed.
    static int launch(RoleEdit& edit, int floor, int invited);

    // The end of battle `battleId` against `floor`. A win pays the floor's
    // gold, stone and card experience, and its diamonds and items only the
    // first time it is passed; it makes the floor the last one passed and
    // raises the highest, noting when it was first reached. A loss pays
    // and changes nothing.
    static WinRewards::Result close(RoleEdit& edit, int battleId, int floor, bool won);
};

}  // namespace gameserver
