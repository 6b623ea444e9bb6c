#pragma once
// The tower's reward popup: the floors that give items, highest floor
// first (cell 0), one BattlePassRewardCell a row. The floors are read from the
// tower table each time the popup enters the stage.
#include "GameScene/CenterLayer/BattlePassListPopup.h"

class BattlePassLevelRewardLayer : public BattlePassListPopup<BattlePassLevelRewardLayer> {
public:
    static constexpr const char* kFile = "BattlePassLevelRewardLayer";
    static constexpr float kCellHeight = 65.0f;

    LAYOUT_CREATE(BattlePassLevelRewardLayer)

    // Reads the rewarded floors (battle_pass_levelObject) into the list.
    void upload_value();

    lumen::Size listCellSize() const override;
    // The row stands at its cell's origin.
    lumen::Point listRowPosition() const override { return lumen::Point(); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    void onEnter() override;

protected:
    ~BattlePassLevelRewardLayer() override;
};
LAYOUT_LOADER(BattlePassLevelRewardLayer)
LAYOUT_REGISTER(BattlePassLevelRewardLayer, "BattlePassLevelRewardLayer", "BattlePassLevelRewardLayer",
                createCCBNodeAndAnmitionmanage)
