#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The chip page of the bag, listing the chip stacks the player owns.
// Its least form: the page's layout with its title, nothing bound yet.
class ItemChipLayer : public LayoutNode<ItemChipLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(ItemChipLayer)

protected:
    ~ItemChipLayer() override;
};
LAYOUT_LOADER(ItemChipLayer)
LAYOUT_REGISTER(ItemChipLayer, "ItemChipLayer", "ItemChipLayer", createCCBNodeAndAnmitionmanage)
