#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The friends page, opened from the home page's social building.
// Its least form: the page's layout with its title, nothing bound yet.
class FriendsLayer : public LayoutNode<FriendsLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(FriendsLayer)

protected:
    ~FriendsLayer() override;
};
LAYOUT_LOADER(FriendsLayer)
LAYOUT_REGISTER(FriendsLayer, "FriendsLayer", "FriendsLayer", createCCBNodeAndAnmitionmanage)
