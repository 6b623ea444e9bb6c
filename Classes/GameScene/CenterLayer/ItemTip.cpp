/*
 * Fills the shared tip layout from an item or equipment row, keeping a reference to the row and
 * handing its text ids and image name to showKind().
 */
#include "GameScene/CenterLayer/ItemTip.h"

ItemTip::~ItemTip() = default;

void ItemTip::initWithData(item_typeObject* row) {
    if (row == nullptr) return;
    setItemObj(row);
    showKind(row->getitem_type_name(), row->getitem_type_image_file(), row->getitem_type_desc());
    showDropChapters(row->getitem_type_drop_chapter());
}

void ItemTip::initWithEquipData(equipObject* row) {
    if (row == nullptr) return;
    setEquipObj(row);
    showKind(row->getequip_name(), row->getequip_equip_image(), row->getequip_desc());
}
