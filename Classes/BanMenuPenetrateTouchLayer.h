#pragma once
#include "BanPenetrateTouchLayer.h"

// The base of the alerts: a touch-swallowing popup over a black dimmer of
// alpha 200 that covers the window.
class BanMenuPenetrateTouchLayer : public BanPenetrateTouchLayer {
public:
    static BanMenuPenetrateTouchLayer* create() { return lumen::createNode<BanMenuPenetrateTouchLayer>(); }
    bool init() override;

protected:
    ~BanMenuPenetrateTouchLayer() override = default;
};
