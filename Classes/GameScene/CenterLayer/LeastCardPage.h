#pragma once
#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/E_ReturnLayer.h"
#include "LayoutNode.h"
#include "PoCpp/card_pObject.h"

// The least form of a card detail page whose own screen is not written
// yet: its layout (a title), swallowing the touches below it, keeping the
// id of the card it is given and where its back button is to lead. The
// page's own class replaces it whole.
template <class T>
class LeastCardPage : public LayoutNode<T, BanPenetrateTouchLayer> {
public:
    // Takes the card's id (records are replaced on merge, so the pointer is
    // not kept); null leaves the id as it was.
    virtual void set_card_object(card_pObject* card) {
        if (card != nullptr) card_id_ = card->get_id();
    }
    virtual int get_card_id() const { return card_id_; }
    virtual void setReturnLayer(int layer) { return_layer_ = layer; }
    virtual int getReturnLayer() const { return return_layer_; }

protected:
    ~LeastCardPage() override = default;

private:
    int card_id_ = 0;
    int return_layer_ = E_RETURN_CARD_LIST;
};
