#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The arena page, opened from the home page's arena building.
// Its least form: the page's layout with its title, nothing bound yet.
class RankLayer : public LayoutNode<RankLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(RankLayer)

protected:
    ~RankLayer() override;
};
LAYOUT_LOADER(RankLayer)
LAYOUT_REGISTER(RankLayer, "RankLayer", "RankLayer", createCCBNodeAndAnmitionmanage)
