#pragma once
#include "GameScene/CenterLayer/PurchasePopup.h"
#include "NotificationNames.h"

// The activity purchase, opened over the in-game root by the top bar.
class ShopAcitityLayer : public PurchasePopup<ShopAcitityLayer> {
public:
    static constexpr const char* kBoughtNotification = SHOPLOGIC_ADD_ACTIVITY_NOTIFICATION;

    LAYOUT_CREATE(ShopAcitityLayer)

    static int price();
    static int allowance();
    static int today();
    static bool mayBuy();
    static void send();

protected:
    ~ShopAcitityLayer() override;
};
LAYOUT_LOADER(ShopAcitityLayer)
LAYOUT_REGISTER(ShopAcitityLayer, "ShopAcitityLayer", "ShopAcitityLayer", createCCBNodeAndAnmitionmanage)
