#pragma once
// The item sale popup, over the item bag, built from the chip sale popup's
// layout: how many items of one owned stack to sell, with the gold it
// brings. A successful sale posts ItemSellLayer_PROCESS_USE_ITEM_SUCCESS
// with the popup and closes it; the bag redraws from the item-by-ids reply
// the item logic asks for after the sale.
#include "GameScene/CenterLayer/ItemSalePicker.h"
#include "NotificationNames.h"
#include "PoCpp/item_pObject.h"

class ItemSellLayer : public ItemSalePicker<ItemSellLayer, item_pObject> {
public:
    // The layout file and the class it is read as: the chip sale popup's.
    static constexpr const char* kFile = "ItemChipSellLayer";
    static constexpr const char* kSoldNotification = ITEMLOGIC_ITEM_SELL_NOTIFICATION;

    LAYOUT_CREATE(ItemSellLayer)

    // The stack's item-type row: icon and name; false without one.
    bool showStack(item_pObject& stack);
    int unitPrice(item_pObject& stack);
    // Sells `count` items of the stack.
    void sendCount(item_pObject& stack, int count);
    void announceSale();

protected:
    ~ItemSellLayer() override;
};
LAYOUT_LOADER(ItemSellLayer)
LAYOUT_REGISTER(ItemSellLayer, "ItemChipSellLayer", "ItemChipSellLayer", createCCBNodeAndAnmitionmanage)
