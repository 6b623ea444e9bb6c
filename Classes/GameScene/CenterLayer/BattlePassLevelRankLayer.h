#pragma once
// The tower's ranking popup: the players the server ranks, in its order,
// one BattlePassLevelRankCell a row. It asks for the ranking each time it
// enters the stage and shows each answer that comes while it is there.
#include "GameScene/CenterLayer/BattlePassListPopup.h"

class BattlePassLevelRankLayer : public BattlePassListPopup<BattlePassLevelRankLayer> {
public:
    static constexpr const char* kFile = "BattlePassLevelRankLayer";
    static constexpr float kCellWidth = 20.5f;
    static constexpr float kCellHeight = 150.0f;

    LAYOUT_CREATE(BattlePassLevelRankLayer)

    // The ranking arrived: its rows (battle_pass_level_rank_pObject).
    void upload_value(lumen::Ref* object);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    void onEnter() override;
    void onExit() override;

protected:
    ~BattlePassLevelRankLayer() override;
};
LAYOUT_LOADER(BattlePassLevelRankLayer)
LAYOUT_REGISTER(BattlePassLevelRankLayer, "BattlePassLevelRankLayer", "BattlePassLevelRankLayer",
                createCCBNodeAndAnmitionmanage)
