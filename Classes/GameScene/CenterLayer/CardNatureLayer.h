#pragma once
#include "GameScene/CenterLayer/LeastCardPage.h"

// The nature page of one card, a page of the in-game root that the card
// detail pages open. Its least form: the page's layout with its title,
// keeping the card's id and its return layer.
class CardNatureLayer : public LeastCardPage<CardNatureLayer> {
public:
    LAYOUT_CREATE(CardNatureLayer)

protected:
    ~CardNatureLayer() override;
};
LAYOUT_LOADER(CardNatureLayer)
LAYOUT_REGISTER(CardNatureLayer, "CardNatureLayer", "CardNatureLayer", createCCBNodeAndAnmitionmanage)
