#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The handbook page, opened from the home page's handbook building.
// Its least form: the page's layout with its title, nothing bound yet.
class HandBookLayer : public LayoutNode<HandBookLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(HandBookLayer)

protected:
    ~HandBookLayer() override;
};
LAYOUT_LOADER(HandBookLayer)
LAYOUT_REGISTER(HandBookLayer, "HandBookLayer", "HandBookLayer", createCCBNodeAndAnmitionmanage)
