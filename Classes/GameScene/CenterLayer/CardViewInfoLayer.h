#pragma once
#include "LeastPopup.h"

// The viewer of a card type, independent of any owned card, which a card
// reward icon opens over its owner. Its least form: it keeps the card type
// it is given and closes on its back button.
class CardViewInfoLayer : public LeastPopup<CardViewInfoLayer> {
public:
    LAYOUT_CREATE(CardViewInfoLayer)

    virtual int get_card_type() const { return card_type_; }
    virtual void set_card_type(int type) { card_type_ = type; }

protected:
    ~CardViewInfoLayer() override;

private:
    int card_type_ = 0;
};
LAYOUT_LOADER(CardViewInfoLayer)
LAYOUT_REGISTER(CardViewInfoLayer, "CardViewInfoLayer", "CardViewInfoLayer", createCCBNodeAndAnmitionmanage)
