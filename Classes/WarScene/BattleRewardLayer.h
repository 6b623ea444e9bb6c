#pragma once
// The battle reward screen: a touch on it starts the game's in-game root
// afresh and makes it the current screen.
#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"

class BattleRewardLayer : public LayoutNode<BattleRewardLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "BattleRewardLayer";

    LAYOUT_CREATE(BattleRewardLayer)

    bool onTouchBegan(lumen::Touch* touch) override;

protected:
    ~BattleRewardLayer() override = default;
};
LAYOUT_LOADER(BattleRewardLayer)
LAYOUT_REGISTER(BattleRewardLayer, BattleRewardLayer::kFile, BattleRewardLayer::kFile, createCCBNodeAndAnmitionmanage)
