#pragma once
#include "GameScene/CenterLayer/CardPickerLayer.h"

// The card picker of the level-up popup: posts the chosen card's id under
// "UPGRADELEVEL_SELECT_CARD_ID".
class CardUpgradeLevelSelectLayer : public CardPickerLayer<CardUpgradeLevelSelectLayer> {
public:
    static constexpr const char* kLayout = "CardUpgradeLevelSelectLayer";
    static constexpr const char* kChosenName = UPGRADELEVEL_SELECT_CARD_ID;

    LAYOUT_CREATE(CardUpgradeLevelSelectLayer)

protected:
    ~CardUpgradeLevelSelectLayer() override;
};
LAYOUT_LOADER(CardUpgradeLevelSelectLayer)
LAYOUT_REGISTER(CardUpgradeLevelSelectLayer, "CardUpgradeLevelSelectLayer", "CardUpgradeLevelSelectLayer",
                createCCBNodeAndAnmitionmanage)
