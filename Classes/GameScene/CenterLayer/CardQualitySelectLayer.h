#pragma once
#include "GameScene/CenterLayer/CardPickerLayer.h"

// The card picker of the quality-step popup: posts the chosen card's id under
// "QUALITY_SELECT_CARD_ID".
class CardQualitySelectLayer : public CardPickerLayer<CardQualitySelectLayer> {
public:
    static constexpr const char* kLayout = "CardQualitySelectLayer";
    static constexpr const char* kChosenName = QUALITY_SELECT_CARD_ID;

    LAYOUT_CREATE(CardQualitySelectLayer)

protected:
    ~CardQualitySelectLayer() override;
};
LAYOUT_LOADER(CardQualitySelectLayer)
LAYOUT_REGISTER(CardQualitySelectLayer, "CardQualitySelectLayer", "CardQualitySelectLayer",
                createCCBNodeAndAnmitionmanage)
