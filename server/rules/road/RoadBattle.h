#pragma once
#include <cstdint>

#include <json/value.h>

#include "server/battle/BattleSides.h"
#include "server/battle/WinRewards.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// A stage of the road to victory: a battle against the run's opponent, the
// first five battle-team cards of the role drawn for the stage.
class RoadBattle {
public:
    // The last stage a run can be fought to.
    static constexpr int kLastStage = 15;

    // Opens the battle of the run's next stage: a stage left (top below
    // kLastStage), no award waiting, life left and an opponent with cards,
    // fought alone (`invited` 0). The battle keeps the opponent's cards and
    // the life the run had. kRetOk or the refusal, nothing changed.
    static int launch(RoleEdit& edit, int invited);

    // The opponent of the battle of `row` as the enemy side.
    static void addEnemy(GameWorld& world, const Json::Value& row, BattleSides& sides);

    // The end of the battle of `row`: the HP the player's side lost
    // (`loss`) comes off the life the run had at the launch, never below
    // 0; a win raises the stage reached and draws the next opponent. Pays
    // nothing: the award of the stages reached is taken apart.
    static WinRewards::Result close(RoleEdit& edit, const Json::Value& row, const BattleSides& sides, bool won,
                                    int64_t loss);
};

}  // namespace gameserver
