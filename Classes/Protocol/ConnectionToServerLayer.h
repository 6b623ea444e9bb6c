#pragma once
#include "BanPenetrateTouchLayer.h"

// The waiting overlay while requests are out: it swallows every touch over
// a dark dimmer with the waiting animation in the middle.
class ConnectionToServerLayer : public BanPenetrateTouchLayer {
public:
    static ConnectionToServerLayer* create() { return lumen::createNode<ConnectionToServerLayer>(); }
    bool init() override;

protected:
    ~ConnectionToServerLayer() override = default;
};
