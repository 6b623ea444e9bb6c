#pragma once
#include "LayoutNode.h"
#include "engine/scene/Node.h"

// The continuous-login award entry of the home page, centred in its holder.
// Its least form: the entry's layout with its title, nothing bound yet.
class LoginAwardNode : public LayoutNode<LoginAwardNode, lumen::Node> {
public:
    LAYOUT_CREATE(LoginAwardNode)

protected:
    ~LoginAwardNode() override;
};
LAYOUT_LOADER(LoginAwardNode)
LAYOUT_REGISTER(LoginAwardNode, "LoginAwardNode", "LoginAwardNode", createCCBNodeAndAnmitionmanage)
