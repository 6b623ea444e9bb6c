#pragma once
// A rival the player may challenge on the arena page. A win pays more the
// higher the rival stands: 50000 / rank + 10000 gold and 1000 / rank + 500
// prestige (a rival without a rank value pays the base alone).
#include "GameScene/CenterLayer/ArenaRow.h"

class RankCell : public ArenaRow<RankCell> {
public:
    static constexpr const char* kFile = "RankCell";

    LAYOUT_CREATE(RankCell)

protected:
    ~RankCell() override;

    int rewardGold(const other_role_pObject& role) const override;
    int rewardPrestige(const other_role_pObject& role) const override;
};
LAYOUT_LOADER(RankCell)
LAYOUT_REGISTER(RankCell, "RankCell", "RankCell", createCCBNodeAndAnmitionmanage)
