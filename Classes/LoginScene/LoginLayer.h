#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The login screen: its layout, with the update popup laid over it.
class LoginLayer : public LayoutNode<LoginLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(LoginLayer)
    // Lays the update popup over the screen and makes it the logic
    // service's update notifier; building the popup starts the check.
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;

protected:
    ~LoginLayer() override;
};
LAYOUT_LOADER(LoginLayer)
LAYOUT_REGISTER(LoginLayer, "LoginLayer", "LoginLayer", createCCBNodeAndAnmitionmanage)
