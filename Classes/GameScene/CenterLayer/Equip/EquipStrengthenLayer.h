#pragma once
#include "LeastPopup.h"

// The strengthening popup of one owned piece of equipment. Its least form:
// it keeps the id of the piece it is given (0 for none) and closes on its
// back button.
class EquipStrengthenLayer : public LeastPopup<EquipStrengthenLayer> {
public:
    LAYOUT_CREATE(EquipStrengthenLayer)

    virtual void set_equip_id(int id) { equip_id_ = id; }
    virtual int get_equip_id() const { return equip_id_; }

protected:
    ~EquipStrengthenLayer() override;

private:
    int equip_id_ = 0;
};
LAYOUT_LOADER(EquipStrengthenLayer)
LAYOUT_REGISTER(EquipStrengthenLayer, "EquipStrengthenLayer", "EquipStrengthenLayer", createCCBNodeAndAnmitionmanage)
