#pragma once
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Node.h"

// The continuous-login award entry of the home page, centred in its holder:
// its button opens the login-award page on the continuous-login chain.
class LoginAwardNode : public LayoutNode<LoginAwardNode, lumen::Node> {
public:
    LAYOUT_CREATE(LoginAwardNode)

    void on_select_click(lumen::Ref* sender, unsigned event);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~LoginAwardNode() override;
};
LAYOUT_LOADER(LoginAwardNode)
LAYOUT_REGISTER(LoginAwardNode, "LoginAwardNode", "LoginAwardNode", createCCBNodeAndAnmitionmanage)
