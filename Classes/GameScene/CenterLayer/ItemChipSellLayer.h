#pragma once
// The chip sale popup, over the chip page: how many chips of one owned
// stack to sell to the system, with the gold it brings. A successful sale
// posts ItemChipSellLayer_PROCESS_USE_ITEM_SUCCESS (no object), on which the
// chip page asks for its chips again, and closes the popup.
#include "GameScene/CenterLayer/ItemSalePicker.h"
#include "NotificationNames.h"
#include "PoCpp/item_chip_pObject.h"

class ItemChipSellLayer : public ItemSalePicker<ItemChipSellLayer, item_chip_pObject> {
public:
    static constexpr const char* kFile = "ItemChipSellLayer";
    static constexpr const char* kSoldNotification = ITEMLOGIC_ITEM_CHIP_SELL_NOTIFICATION;

    LAYOUT_CREATE(ItemChipSellLayer)

    // The stack's chip row: icon and name; false without one.
    bool showStack(item_chip_pObject& stack);
    int unitPrice(item_chip_pObject& stack);
    // Sells `count` chips of the stack's chip type.
    void sendCount(item_chip_pObject& stack, int count);
    void announceSale();

protected:
    ~ItemChipSellLayer() override;
};
LAYOUT_LOADER(ItemChipSellLayer)
LAYOUT_REGISTER(ItemChipSellLayer, "ItemChipSellLayer", "ItemChipSellLayer", createCCBNodeAndAnmitionmanage)
