#pragma once
// The screen of a battle won: it plays the won battle's sound when it
// enters the stage.
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

class BattleWinLayer : public LayoutNode<BattleWinLayer, lumen::Layer> {
public:
    static constexpr const char* kFile = "BattleWinLayer";

    LAYOUT_CREATE(BattleWinLayer)

    void onEnter() override;

protected:
    ~BattleWinLayer() override = default;
};
LAYOUT_LOADER(BattleWinLayer)
LAYOUT_REGISTER(BattleWinLayer, BattleWinLayer::kFile, BattleWinLayer::kFile, createCCBNodeAndAnmitionmanage)
