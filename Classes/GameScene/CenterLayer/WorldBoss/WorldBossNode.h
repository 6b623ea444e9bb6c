#pragma once
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Node.h"

// The world-boss entry of the home page, centred in its holder: a tap opens
// the world-boss page above the bars.
class WorldBossNode : public LayoutNode<WorldBossNode, lumen::Node> {
public:
    static constexpr const char* kFile = "WorldBossNode";
    // The world-boss page lies above the bars.
    static constexpr int kPageZ = 4;

    LAYOUT_CREATE(WorldBossNode)

    // Swaps the world-boss page in.
    void on_select_click(lumen::Ref* sender, unsigned event);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~WorldBossNode() override;
};
LAYOUT_LOADER(WorldBossNode)
LAYOUT_REGISTER(WorldBossNode, "WorldBossNode", "WorldBossNode", createCCBNodeAndAnmitionmanage)
