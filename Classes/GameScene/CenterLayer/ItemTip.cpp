#include "GameScene/CenterLayer/ItemTip.h"

ItemTip::~ItemTip() = default;

void ItemTip::initWithData(item_typeObject* row) {
    if (row != nullptr) setItemObj(row);
}

void ItemTip::initWithEquipData(equipObject* row) {
    if (row != nullptr) setEquipObj(row);
}
