#pragma once
#include "Alert/AlertNode.h"
#include "LayoutNode.h"

// An alert for layouts of other classes: "onDone" is button 0, "onClose"
// button 1. It has no layout of its own.
class AlertCCBNode : public LayoutNode<AlertCCBNode, AlertNode> {
public:
    LAYOUT_CREATE(AlertCCBNode)
    void onDone(lumen::Ref* sender, unsigned event);
    void onClose(lumen::Ref* sender, unsigned event);
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~AlertCCBNode() override = default;
};
