#include "GameScene/CenterLayer/CardEquipLayer.h"

#include <iterator>

#include "PoCpp/card_pObject.h"

CardEquipLayer::~CardEquipLayer() = default;

void CardEquipLayer::set_card_object(card_pObject* card) {
    if (card != nullptr) card_id_ = card->get_id();
}

int CardEquipLayer::get_equip_position_by_icon_index(int index) {
    static const int kPositions[] = {2, 3, 4, 1, 5, 6};
    if (index < 0 || index >= static_cast<int>(std::size(kPositions))) return 0;
    return kPositions[index];
}
