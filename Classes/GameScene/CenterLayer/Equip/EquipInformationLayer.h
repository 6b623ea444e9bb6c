#pragma once
#include "LeastPopup.h"

class equip_pObject;

// The detail popup of one owned piece of equipment. Its least form: it
// keeps the piece it is given by its id (0 for none) and closes on its back
// button.
class EquipInformationLayer : public LeastPopup<EquipInformationLayer> {
public:
    LAYOUT_CREATE(EquipInformationLayer)

    virtual void set_equip_object(equip_pObject* piece);
    virtual int get_equip_id() const { return equip_id_; }
    // Fills the popup; the least form shows nothing more.
    void update_table_list() {}

protected:
    ~EquipInformationLayer() override;

private:
    int equip_id_ = 0;
};
LAYOUT_LOADER(EquipInformationLayer)
LAYOUT_REGISTER(EquipInformationLayer, "EquipInformationLayer", "EquipInformationLayer", createCCBNodeAndAnmitionmanage)
