#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The login screen: only its layout so far.
class LoginLayer : public LayoutNode<LoginLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(LoginLayer)

protected:
    ~LoginLayer() override;
};
LAYOUT_LOADER(LoginLayer)
LAYOUT_REGISTER(LoginLayer, "LoginLayer", "LoginLayer", createCCBNodeAndAnmitionmanage)
