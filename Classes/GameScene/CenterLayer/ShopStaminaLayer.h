#pragma once
#include "GameScene/CenterLayer/PurchasePopup.h"
#include "NotificationNames.h"

// The stamina purchase, opened over the in-game root by the top bar and by
// a story section the role lacks the stamina for.
class ShopStaminaLayer : public PurchasePopup<ShopStaminaLayer> {
public:
    static constexpr const char* kBoughtNotification = SHOPLOGIC_ADD_STAMINA_NOTIFICATION;

    LAYOUT_CREATE(ShopStaminaLayer)

    static int price();
    static int allowance();
    static int today();
    static bool mayBuy();
    static void send();

protected:
    ~ShopStaminaLayer() override;
};
LAYOUT_LOADER(ShopStaminaLayer)
LAYOUT_REGISTER(ShopStaminaLayer, "ShopStaminaLayer", "ShopStaminaLayer", createCCBNodeAndAnmitionmanage)
