/*
 * Supplies what the shared sale picker needs for an item stack: its icon and name, its unit price,
 * the sell request and the success notice.
 */
#include "GameScene/CenterLayer/ItemSellLayer.h"

#include "GameData/item_typeObject.h"
#include "Logic/ItemLogic.h"
#include "Logic/LogicHandlerTable.h"

ItemSellLayer::~ItemSellLayer() = default;

bool ItemSellLayer::showStack(item_pObject& stack) {
    item_typeObject* row = stack.get_item_config();
    if (row == nullptr) return false;
    showRow(row->getitem_type_image_file(), row->getitem_type_name());
    return true;
}

int ItemSellLayer::unitPrice(item_pObject& stack) {
    item_typeObject* row = stack.get_item_config();
    // A price of 50 and a count of 3 show "+150"; a missing row shows "+0".
    return row != nullptr ? row->getitem_type_sell_price() : 0;
}

void ItemSellLayer::sendCount(item_pObject& stack, int count) {
    ItemLogic::share()->action_item_sell(stack.get_id(), count);
}

void ItemSellLayer::announceSale() { logic::post(ItemSellLayer_PROCESS_USE_ITEM_SUCCESS, this); }
