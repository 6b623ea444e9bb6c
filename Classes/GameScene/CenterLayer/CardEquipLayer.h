#pragma once
#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/E_ReturnLayer.h"
#include "LayoutNode.h"

class card_pObject;

// The card detail hub: one card with its stats and six equipment slots.
// Its least form: the page built from its layout, keeping its card's id
// and where its back button leads.
class CardEquipLayer : public LayoutNode<CardEquipLayer, BanPenetrateTouchLayer> {
public:
    LAYOUT_CREATE(CardEquipLayer)

    // Shows this card; null leaves the id as it was.
    virtual void set_card_object(card_pObject* card);
    virtual int get_card_id() const { return card_id_; }
    virtual void set_card_id(int id) { card_id_ = id; }
    virtual void setReturnLayer(int layer) { return_layer_ = layer; }
    virtual int getReturnLayer() const { return return_layer_; }

    // The equipment position shown by icon `index` (0..5): 2, 3, 4, 1, 5,
    // 6; 0 for any other index.
    static int get_equip_position_by_icon_index(int index);

protected:
    ~CardEquipLayer() override;

private:
    int card_id_ = 0;
    int return_layer_ = E_RETURN_CARD_LIST;
};
LAYOUT_LOADER(CardEquipLayer)
LAYOUT_REGISTER(CardEquipLayer, "CardEquipLayer", "CardEquipLayer", createCCBNodeAndAnmitionmanage)
