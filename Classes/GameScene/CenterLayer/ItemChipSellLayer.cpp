/*
 * Supplies the chip side of the sale popup. Icon, name and unit price come from the config row of
 * the stack's chip type, looked up anew on each call, while the sale request carries only the type
 * and the count.
 */
#include "GameScene/CenterLayer/ItemChipSellLayer.h"

#include "GameData/item_chipObject.h"
#include "Logic/ItemLogic.h"
#include "Logic/LogicHandlerTable.h"

ItemChipSellLayer::~ItemChipSellLayer() = default;

namespace {

item_chipObject* chipRow(const item_chip_pObject& stack) {
    return ItemLogic::share()->get_item_chip_config(stack.get_item_type());
}

}  // namespace

bool ItemChipSellLayer::showStack(item_chip_pObject& stack) {
    item_chipObject* row = chipRow(stack);
    if (row == nullptr) return false;
    showRow(row->getitem_chip_image_file(), row->getitem_chip_name());
    return true;
}

int ItemChipSellLayer::unitPrice(item_chip_pObject& stack) {
    item_chipObject* row = chipRow(stack);
    // A chip type without a config row is priced at 0.
    return row != nullptr ? row->getitem_chip_sell_price() : 0;
}

void ItemChipSellLayer::sendCount(item_chip_pObject& stack, int count) {
    ItemLogic::share()->action_sell_item_chip(stack.get_item_type(), count);
}

void ItemChipSellLayer::announceSale() { logic::post(ItemChipSellLayer_PROCESS_USE_ITEM_SUCCESS); }
