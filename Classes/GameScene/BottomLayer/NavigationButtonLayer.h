#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The bottom navigation bar: only its layout so far.
class NavigationButtonLayer : public LayoutNode<NavigationButtonLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(NavigationButtonLayer)

protected:
    ~NavigationButtonLayer() override;
};
LAYOUT_LOADER(NavigationButtonLayer)
LAYOUT_REGISTER(NavigationButtonLayer, "NavigationButtonLayer", "NavigationButtonLayer", createCCBNodeAndAnmitionmanage)
