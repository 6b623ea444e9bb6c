#pragma once
#include "GameScene/CenterLayer/CardInheritPickerLayer.h"

// The inheritance page's picker of the giving card: only cards that can be
// given, never the chosen receiving card, a card in a team or a level-1
// card; posts the choice under "BYINHERIT_SELECT_CARD_ID".
class CardByInheritSelectLayer : public CardInheritPickerLayer<CardByInheritSelectLayer> {
public:
    static constexpr const char* kLayout = "CardByInheritSelectLayer";
    static constexpr const char* kChosenName = BYINHERIT_SELECT_CARD_ID;

    LAYOUT_CREATE(CardByInheritSelectLayer)

    static bool keeps(const card_pObject& card, int receiver_id) {
        return card.get_id() != receiver_id && card.get_in_team() == 0 && card.get_level() != 1;
    }

protected:
    ~CardByInheritSelectLayer() override;
};
LAYOUT_LOADER(CardByInheritSelectLayer)
LAYOUT_REGISTER(CardByInheritSelectLayer, "CardByInheritSelectLayer", "CardByInheritSelectLayer",
                createCCBNodeAndAnmitionmanage)
