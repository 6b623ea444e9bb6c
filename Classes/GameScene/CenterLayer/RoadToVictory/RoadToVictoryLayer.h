#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The road-to-victory page, a page of the in-game root. Its least form: the
// page's layout with its title, nothing bound yet.
class RoadToVictoryLayer : public LayoutNode<RoadToVictoryLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(RoadToVictoryLayer)

protected:
    ~RoadToVictoryLayer() override;
};
LAYOUT_LOADER(RoadToVictoryLayer)
LAYOUT_REGISTER(RoadToVictoryLayer, "RoadToVictoryLayer", "RoadToVictoryLayer", createCCBNodeAndAnmitionmanage)
