#pragma once
#include "GameScene/CenterLayer/LeastCardPage.h"

// The skill page of one card, a page of the in-game root that the card
// detail pages open. Its least form: the page's layout with its title,
// keeping the card's id and its return layer.
class CardSkillLayer : public LeastCardPage<CardSkillLayer> {
public:
    LAYOUT_CREATE(CardSkillLayer)

protected:
    ~CardSkillLayer() override;
};
LAYOUT_LOADER(CardSkillLayer)
LAYOUT_REGISTER(CardSkillLayer, "CardSkillLayer", "CardSkillLayer", createCCBNodeAndAnmitionmanage)
