#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The shop page (card draws), a page of the in-game root that the bottom bar opens. Its least
// form: the page built from its layout, with its title.
class ShopLayer : public LayoutNode<ShopLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(ShopLayer)

protected:
    ~ShopLayer() override;
};
LAYOUT_LOADER(ShopLayer)
LAYOUT_REGISTER(ShopLayer, "ShopLayer", "ShopLayer", createCCBNodeAndAnmitionmanage)
