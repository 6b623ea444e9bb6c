#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The daily blessing page, opened from the home page's events building.
// Its least form: the page's layout with its title, nothing bound yet.
class BlessingLayer : public LayoutNode<BlessingLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(BlessingLayer)

protected:
    ~BlessingLayer() override;
};
LAYOUT_LOADER(BlessingLayer)
LAYOUT_REGISTER(BlessingLayer, "BlessingLayer", "BlessingLayer", createCCBNodeAndAnmitionmanage)
