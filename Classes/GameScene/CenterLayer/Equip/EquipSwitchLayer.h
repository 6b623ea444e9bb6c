#pragma once
#include "LeastPopup.h"

class equip_pObject;

// The equipment switcher of one card slot, a popup over the card detail
// hub. Its least form: it keeps what its opener tells it (the piece on the
// slot by its id, the slot, the kind of switch and the card's id) and
// closes on its back button.
class EquipSwitchLayer : public LeastPopup<EquipSwitchLayer> {
public:
    // Switching the equipment of a card slot.
    static constexpr int kCardSlotSwitch = 2;

    LAYOUT_CREATE(EquipSwitchLayer)

    // The piece now worn on the slot (null for an empty slot): its id is
    // kept, 0 for none.
    virtual void set_switch_from_equip(equip_pObject* piece);
    virtual int get_switch_from_equip_id() const { return switch_from_equip_id_; }
    // The equipment position, 1 to 6.
    virtual void set_switch_from_equip_position(int position) { switch_from_equip_position_ = position; }
    virtual int get_switch_from_equip_position() const { return switch_from_equip_position_; }
    virtual void set_layer_type(int type) { layer_type_ = type; }
    virtual int get_layer_type() const { return layer_type_; }
    virtual void set_card_id(int id) { card_id_ = id; }
    virtual int get_card_id() const { return card_id_; }

    // Builds the list of candidate pieces; the least form lists none.
    void update_table_list() {}

protected:
    ~EquipSwitchLayer() override;

private:
    int switch_from_equip_id_ = 0;
    int switch_from_equip_position_ = 0;
    int layer_type_ = 0;
    int card_id_ = 0;
};
LAYOUT_LOADER(EquipSwitchLayer)
LAYOUT_REGISTER(EquipSwitchLayer, "EquipSwitchLayer", "EquipSwitchLayer", createCCBNodeAndAnmitionmanage)
