#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The compose page of the bag, where item chips make cards.
// Its least form: the page's layout with its title, nothing bound yet.
class ItemChipComposeLayer : public LayoutNode<ItemChipComposeLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(ItemChipComposeLayer)

protected:
    ~ItemChipComposeLayer() override;
};
LAYOUT_LOADER(ItemChipComposeLayer)
LAYOUT_REGISTER(ItemChipComposeLayer, "ItemChipComposeLayer", "ItemChipComposeLayer", createCCBNodeAndAnmitionmanage)
