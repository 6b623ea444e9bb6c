#pragma once
#include "GameScene/CenterLayer/LeastCardPage.h"

// The card-union page of one card, a page of the in-game root that the card
// detail pages open. Its least form: the page's layout with its title,
// keeping the card's id and its return layer.
class CardUnionLayer : public LeastCardPage<CardUnionLayer> {
public:
    LAYOUT_CREATE(CardUnionLayer)

protected:
    ~CardUnionLayer() override;
};
LAYOUT_LOADER(CardUnionLayer)
LAYOUT_REGISTER(CardUnionLayer, "CardUnionLayer", "CardUnionLayer", createCCBNodeAndAnmitionmanage)
