#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The background of the login and role-creation screens.
class BackgroundLayer : public LayoutNode<BackgroundLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(BackgroundLayer)

protected:
    ~BackgroundLayer() override = default;
};
LAYOUT_LOADER(BackgroundLayer)
LAYOUT_REGISTER(BackgroundLayer, "BackgroundLayer", "BackgroundLayer", createCCBNodeAndAnmitionmanage)
