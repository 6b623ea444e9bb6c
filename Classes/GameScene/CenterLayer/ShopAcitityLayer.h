#pragma once
#include "LeastPopup.h"

// The activity purchase popup, which the top bar opens over the in-game
// root. Its least form.
class ShopAcitityLayer : public LeastPopup<ShopAcitityLayer> {
public:
    LAYOUT_CREATE(ShopAcitityLayer)

protected:
    ~ShopAcitityLayer() override;
};
LAYOUT_LOADER(ShopAcitityLayer)
LAYOUT_REGISTER(ShopAcitityLayer, "ShopAcitityLayer", "ShopAcitityLayer", createCCBNodeAndAnmitionmanage)
