#include "GameScene/CenterLayer/CardQualityLayer.h"

#include "PoCpp/card_pObject.h"

CardQualityLayer::~CardQualityLayer() = default;

void CardQualityLayer::setCard(card_pObject* card) {
    if (card != nullptr) set_card_id(card->get_id());
}
