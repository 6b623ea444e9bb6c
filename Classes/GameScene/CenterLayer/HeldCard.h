#pragma once
// The card a card screen shows. A merge replaces the player's card records,
// so the screen takes the player's current record of the same id whenever
// there is one, and keeps the last one it had when the card has left the
// list (it never reads a null card).
#include "PoCpp/card_pObject.h"
#include "engine/base/RefPtr.h"

class HeldCard {
public:
    // Holds the card; null keeps what is held.
    void set(card_pObject* card);
    card_pObject* get() const { return card_.get(); }
    // The id of the held card; 0 without one.
    int id() const;
    // Takes the player's record of the held id when the list has one; the held card.
    card_pObject* refresh();

private:
    lumen::RefPtr<card_pObject> card_;
};
