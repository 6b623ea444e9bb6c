#pragma once
#include "LayoutNode.h"
#include "engine/scene/Node.h"

// The online-award entry of the home page, centred in its holder.
// Its least form: the entry's layout with its title, nothing bound yet.
class OnlineAwardNode : public LayoutNode<OnlineAwardNode, lumen::Node> {
public:
    LAYOUT_CREATE(OnlineAwardNode)

protected:
    ~OnlineAwardNode() override;
};
LAYOUT_LOADER(OnlineAwardNode)
LAYOUT_REGISTER(OnlineAwardNode, "OnlineAwardNode", "OnlineAwardNode", createCCBNodeAndAnmitionmanage)
