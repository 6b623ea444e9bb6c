#pragma once
#include "LayoutNode.h"
#include "engine/scene/Node.h"

// The road-to-victory entry of the home page, centred in its holder.
// Its least form: the entry's layout with its title, nothing bound yet.
class RoadToVictoryNode : public LayoutNode<RoadToVictoryNode, lumen::Node> {
public:
    LAYOUT_CREATE(RoadToVictoryNode)

protected:
    ~RoadToVictoryNode() override;
};
LAYOUT_LOADER(RoadToVictoryNode)
LAYOUT_REGISTER(RoadToVictoryNode, "RoadToVictoryNode", "RoadToVictoryNode", createCCBNodeAndAnmitionmanage)
