/*
 * Declares a layout-built node with one bound label. The layout factory named in the registration
 * line reads the file; create() alone reads none and so leaves the label unbound.
 */
#pragma once
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

// The waiting animation with a random tip.
class LoadingAnimationNode : public LayoutNode<LoadingAnimationNode, lumen::Node> {
public:
    LAYOUT_CREATE(LoadingAnimationNode)
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    // Null until the layout has bound it, or when the node found is not a Label.
    lumen::Label* tipLabel() const { return tip_ttf_.get(); }

protected:
    ~LoadingAnimationNode() override = default;

private:
    lumen::RefPtr<lumen::Label> tip_ttf_;
};
LAYOUT_LOADER(LoadingAnimationNode)
LAYOUT_REGISTER(LoadingAnimationNode, "LoadingAnimationNode", "LoadingAnimationNode", createCCBNodeAndAnmitionmanage)
