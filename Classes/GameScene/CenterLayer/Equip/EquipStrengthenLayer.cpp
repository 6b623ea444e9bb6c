#include "GameScene/CenterLayer/Equip/EquipStrengthenLayer.h"

EquipStrengthenLayer::~EquipStrengthenLayer() = default;
