#pragma once
#include <string>

#include "Alert/AlertNode.h"
#include "LayoutNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

// The standard message and error popup: a title, a text and one button.
//   AlertOneButtonNode::alertMessage("", text, "")->show();
class AlertOneButtonNode : public LayoutNode<AlertOneButtonNode, AlertNode> {
public:
    LAYOUT_CREATE(AlertOneButtonNode)
    // A new alert, not yet queued: an empty title is "提示", an empty button
    // text "确定". Never null: an alert whose layout cannot be read is still
    // returned, and the queue drops it.
    static AlertOneButtonNode* alertMessage(const std::string& title, const std::string& text,
                                            const std::string& button);
    void show();

    void on_one_button_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

    lumen::Label* titleLabel() const { return title_ttf_.get(); }
    lumen::Label* contextLabel() const { return context_ttf_.get(); }
    lumen::Button* button() const { return one_btn_.get(); }

protected:
    ~AlertOneButtonNode() override = default;

private:
    lumen::RefPtr<lumen::Label> title_ttf_;
    lumen::RefPtr<lumen::Label> context_ttf_;
    lumen::RefPtr<lumen::Button> one_btn_;
};
LAYOUT_LOADER(AlertOneButtonNode)
LAYOUT_REGISTER(AlertOneButtonNode, "AlertOneButtonLayer", "AlertOneButtonLayer", createCCBNodeAndAnmitionmanage)
