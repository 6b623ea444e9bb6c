#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The top status bar, built with the older factory: only its layout so far.
class RoleInfoBoardLayer : public LayoutNode<RoleInfoBoardLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(RoleInfoBoardLayer)

protected:
    ~RoleInfoBoardLayer() override;
};
LAYOUT_LOADER(RoleInfoBoardLayer)
LAYOUT_REGISTER(RoleInfoBoardLayer, "RoleInfoBoardLayer", "RoleInfoBoardLayer", openCCBIFileNode)
