#pragma once
#include "LayoutNode.h"
#include "engine/scene/Node.h"

// A small animated node of the battle tools (built hidden and placed on
// the card field).
class AnimationNode : public LayoutNode<AnimationNode, lumen::Node> {
public:
    LAYOUT_CREATE(AnimationNode)

protected:
    ~AnimationNode() override = default;
};
LAYOUT_LOADER(AnimationNode)
LAYOUT_REGISTER(AnimationNode, "AnimationNode", "AnimationNode", createCCBNodeAndAnmitionmanage)
