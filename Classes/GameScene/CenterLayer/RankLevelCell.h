#pragma once
// A player of the arena's top list, who may be challenged from there too.
// This list shows the pay by the rival's level: level x 50000 + 10000 gold
// and level x 1000 + 500 prestige.
#include "GameScene/CenterLayer/ArenaRow.h"

class RankLevelCell : public ArenaRow<RankLevelCell> {
public:
    static constexpr const char* kFile = "RankLevelCell";

    LAYOUT_CREATE(RankLevelCell)

protected:
    ~RankLevelCell() override;

    int rewardGold(const other_role_pObject& role) const override;
    int rewardPrestige(const other_role_pObject& role) const override;
};
LAYOUT_LOADER(RankLevelCell)
LAYOUT_REGISTER(RankLevelCell, "RankLevelCell", "RankLevelCell", createCCBNodeAndAnmitionmanage)
