#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The item bag page, built from the layout "ItemLayer" and opened from the home
// page's bag building.
// Its least form: the page's layout with its title, nothing bound yet.
class ItemListLayer : public LayoutNode<ItemListLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(ItemListLayer)

protected:
    ~ItemListLayer() override;
};
LAYOUT_LOADER(ItemListLayer)
LAYOUT_REGISTER(ItemListLayer, "ItemLayer", "ItemListLayer", createCCBNodeAndAnmitionmanage)
