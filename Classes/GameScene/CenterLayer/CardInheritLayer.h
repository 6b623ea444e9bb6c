#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The card inheritance page, opened from the home page's inheritance building.
// Its least form: the page's layout with its title, nothing bound yet.
class CardInheritLayer : public LayoutNode<CardInheritLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(CardInheritLayer)

protected:
    ~CardInheritLayer() override;
};
LAYOUT_LOADER(CardInheritLayer)
LAYOUT_REGISTER(CardInheritLayer, "CardInheritLayer", "CardInheritLayer", createCCBNodeAndAnmitionmanage)
