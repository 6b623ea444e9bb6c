#include "GameScene/CenterLayer/Equip/EquipInformationLayer.h"

#include "PoCpp/equip_pObject.h"

EquipInformationLayer::~EquipInformationLayer() = default;

void EquipInformationLayer::set_equip_object(equip_pObject* piece) {
    equip_id_ = piece != nullptr ? piece->get_id() : 0;
}
