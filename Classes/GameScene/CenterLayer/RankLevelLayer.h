#pragma once
// The arena's top list over the game: the best-ranked players, the first
// rank at the top, one RankLevelCell a row. It asks for the list each time
// it enters the stage and shows each answer that comes while it is there.
#include "GameScene/CenterLayer/BattlePassListPopup.h"

class RankLevelLayer : public BattlePassListPopup<RankLevelLayer> {
public:
    static constexpr const char* kFile = "RankLevelLayer";
    static constexpr float kCellWidth = 296.5f;
    static constexpr float kCellHeight = 85.0f;

    LAYOUT_CREATE(RankLevelLayer)

    // The top list arrived (IndianaLogic keeps it, greatest rank value
    // first: the bottom-up table puts rank 1 at the top).
    void upload_value(lumen::Ref* object);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    void onEnter() override;
    void onExit() override;

protected:
    ~RankLevelLayer() override;
};
LAYOUT_LOADER(RankLevelLayer)
LAYOUT_REGISTER(RankLevelLayer, "RankLevelLayer", "RankLevelLayer", createCCBNodeAndAnmitionmanage)
