#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The pass-level tower page, opened from the home page's tower building.
// Its least form: the page's layout with its title, nothing bound yet.
class BattlePassLevelLayer : public LayoutNode<BattlePassLevelLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(BattlePassLevelLayer)

protected:
    ~BattlePassLevelLayer() override;
};
LAYOUT_LOADER(BattlePassLevelLayer)
LAYOUT_REGISTER(BattlePassLevelLayer, "BattlePassLevelLayer", "BattlePassLevelLayer", createCCBNodeAndAnmitionmanage)
