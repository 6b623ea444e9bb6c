/*
 * Keeps a reference to one card; refresh looks its id up again, and a failed lookup leaves the old
 * record in place.
 */
#include "GameScene/CenterLayer/HeldCard.h"

#include "GameData/CoreData.h"

void HeldCard::set(card_pObject* card) {
    if (card != nullptr) card_ = card;
}

int HeldCard::id() const { return card_ ? card_->get_id() : 0; }

card_pObject* HeldCard::refresh() {
    if (!card_) return nullptr;
    set(CoreData::shareCoreData()->query_card_list_card_id(card_->get_id()));
    return card_.get();
}
