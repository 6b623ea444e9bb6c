#pragma once
#include "engine/scene/Layer.h"

// The base of the game's popups: while it is on the stage it claims every
// touch that begins and swallows it, so nothing registered before it (the
// page below) gets touches. Its own buttons, lists and edit boxes register
// after it and are asked first.
class BanPenetrateTouchLayer : public lumen::Layer {
public:
    static BanPenetrateTouchLayer* create() { return lumen::createNode<BanPenetrateTouchLayer>(); }
    bool init() override;
    bool onTouchBegan(lumen::Touch* touch) override;

protected:
    ~BanPenetrateTouchLayer() override = default;
};
