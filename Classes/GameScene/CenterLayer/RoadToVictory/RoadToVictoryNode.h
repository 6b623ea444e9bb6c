#pragma once
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Node.h"

// The road-to-victory entry of the home page, centred in its holder: a tap
// opens the road's page.
class RoadToVictoryNode : public LayoutNode<RoadToVictoryNode, lumen::Node> {
public:
    static constexpr const char* kFile = "RoadToVictoryNode";

    LAYOUT_CREATE(RoadToVictoryNode)

    // Swaps the road's page in at the home page's z.
    void on_select_click(lumen::Ref* sender, unsigned event);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~RoadToVictoryNode() override;
};
LAYOUT_LOADER(RoadToVictoryNode)
LAYOUT_REGISTER(RoadToVictoryNode, "RoadToVictoryNode", "RoadToVictoryNode", createCCBNodeAndAnmitionmanage)
