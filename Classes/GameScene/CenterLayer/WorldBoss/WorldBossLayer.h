#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The world-boss page, a page of the in-game root at z 4. Its least form:
// the page's layout with its title, nothing bound yet.
class WorldBossLayer : public LayoutNode<WorldBossLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(WorldBossLayer)

protected:
    ~WorldBossLayer() override;
};
LAYOUT_LOADER(WorldBossLayer)
LAYOUT_REGISTER(WorldBossLayer, "WorldBossLayer", "WorldBossLayer", createCCBNodeAndAnmitionmanage)
