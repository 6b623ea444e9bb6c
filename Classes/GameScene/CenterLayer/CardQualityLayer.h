#pragma once
#include "LeastPopup.h"

class card_pObject;

// The quality-step popup of one card. Its least form: it keeps the id of the card it
// is given and closes on its back button.
class CardQualityLayer : public LeastPopup<CardQualityLayer> {
public:
    LAYOUT_CREATE(CardQualityLayer)

    // Takes the card's id; the card is looked up by it at every use.
    virtual void setCard(card_pObject* card);
    virtual int get_card_id() const { return card_id_; }
    virtual void set_card_id(int id) { card_id_ = id; }

protected:
    ~CardQualityLayer() override;

private:
    int card_id_ = 0;
};
LAYOUT_LOADER(CardQualityLayer)
LAYOUT_REGISTER(CardQualityLayer, "CardQualityLayer", "CardQualityLayer", createCCBNodeAndAnmitionmanage)
