#pragma once
#include "LayoutNode.h"
#include "engine/scene/Node.h"

// The world-boss entry of the home page, centred in its holder.
// Its least form: the entry's layout with its title, nothing bound yet.
class WorldBossNode : public LayoutNode<WorldBossNode, lumen::Node> {
public:
    LAYOUT_CREATE(WorldBossNode)

protected:
    ~WorldBossNode() override;
};
LAYOUT_LOADER(WorldBossNode)
LAYOUT_REGISTER(WorldBossNode, "WorldBossNode", "WorldBossNode", createCCBNodeAndAnmitionmanage)
