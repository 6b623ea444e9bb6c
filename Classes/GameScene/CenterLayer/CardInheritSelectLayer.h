#pragma once
#include "GameScene/CenterLayer/CardInheritPickerLayer.h"

// The inheritance page's picker of the receiving card: every card but the
// chosen giving card; posts the choice under "INHERIT_SELECT_CARD_ID".
class CardInheritSelectLayer : public CardInheritPickerLayer<CardInheritSelectLayer> {
public:
    static constexpr const char* kLayout = "CardInheritSelectLayer";
    static constexpr const char* kChosenName = INHERIT_SELECT_CARD_ID;

    LAYOUT_CREATE(CardInheritSelectLayer)

    static bool keeps(const card_pObject& card, int giver_id) { return card.get_id() != giver_id; }

protected:
    ~CardInheritSelectLayer() override;
};
LAYOUT_LOADER(CardInheritSelectLayer)
LAYOUT_REGISTER(CardInheritSelectLayer, "CardInheritSelectLayer", "CardInheritSelectLayer",
                createCCBNodeAndAnmitionmanage)
