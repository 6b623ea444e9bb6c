#pragma once
#include "engine/scene/Layer.h"

// The screen between the login and the in-game root: it loads the player.
// (Its least form: an empty layer.)
class LoadingNetMsgLayer : public lumen::Layer {
public:
    static LoadingNetMsgLayer* create() { return lumen::createNode<LoadingNetMsgLayer>(); }
};
