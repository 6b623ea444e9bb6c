#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The card list page, opened from the home page's card building.
// Its least form: the page's layout with its title, nothing bound yet.
class CardSelectLayer : public LayoutNode<CardSelectLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(CardSelectLayer)

protected:
    ~CardSelectLayer() override;
};
LAYOUT_LOADER(CardSelectLayer)
LAYOUT_REGISTER(CardSelectLayer, "CardSelectLayer", "CardSelectLayer", createCCBNodeAndAnmitionmanage)
