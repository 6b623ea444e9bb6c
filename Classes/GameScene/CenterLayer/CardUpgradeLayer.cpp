#include "GameScene/CenterLayer/CardUpgradeLayer.h"

#include "PoCpp/card_pObject.h"

CardUpgradeLayer::~CardUpgradeLayer() = default;

void CardUpgradeLayer::setCard(card_pObject* card) {
    if (card != nullptr) set_card_id(card->get_id());
}
