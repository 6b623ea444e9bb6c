#include "GameScene/CenterLayer/Equip/EquipSwitchLayer.h"

#include "PoCpp/equip_pObject.h"

EquipSwitchLayer::~EquipSwitchLayer() = default;

void EquipSwitchLayer::set_switch_from_equip(equip_pObject* piece) {
    switch_from_equip_id_ = piece != nullptr ? piece->get_id() : 0;
}
