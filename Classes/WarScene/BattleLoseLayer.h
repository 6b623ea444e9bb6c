#pragma once
// The screen of a battle lost: it plays the lost battle's sound when it
// enters the stage.
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

class BattleLoseLayer : public LayoutNode<BattleLoseLayer, lumen::Layer> {
public:
    static constexpr const char* kFile = "BattleLoseLayer";

    LAYOUT_CREATE(BattleLoseLayer)

    void onEnter() override;

protected:
    ~BattleLoseLayer() override = default;
};
LAYOUT_LOADER(BattleLoseLayer)
LAYOUT_REGISTER(BattleLoseLayer, BattleLoseLayer::kFile, BattleLoseLayer::kFile, createCCBNodeAndAnmitionmanage)
