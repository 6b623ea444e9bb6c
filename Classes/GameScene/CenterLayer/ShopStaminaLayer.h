#pragma once
#include "LeastPopup.h"

// The stamina purchase popup, which the top bar opens over the in-game
// root. Its least form.
class ShopStaminaLayer : public LeastPopup<ShopStaminaLayer> {
public:
    LAYOUT_CREATE(ShopStaminaLayer)

protected:
    ~ShopStaminaLayer() override;
};
LAYOUT_LOADER(ShopStaminaLayer)
LAYOUT_REGISTER(ShopStaminaLayer, "ShopStaminaLayer", "ShopStaminaLayer", createCCBNodeAndAnmitionmanage)
