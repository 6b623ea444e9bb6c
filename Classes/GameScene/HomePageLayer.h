#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The home page, the first page of the in-game root: only its layout so far.
class HomePageLayer : public LayoutNode<HomePageLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(HomePageLayer)

protected:
    ~HomePageLayer() override;
};
LAYOUT_LOADER(HomePageLayer)
LAYOUT_REGISTER(HomePageLayer, "HomePageLayer", "HomePageLayer", createCCBNodeAndAnmitionmanage)
