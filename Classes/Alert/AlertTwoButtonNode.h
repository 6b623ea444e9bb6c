/*
 * Declares the alert with two choices. alertMessage returns it unqueued, so a caller can set a
 * delegate before show; loading the layout fills the widgets through assignMember and connects the
 * buttons through resolveButtonHandler.
 */
#pragma once
#include <string>

#include "Alert/AlertNode.h"
#include "LayoutNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

// A popup with a title, a text and two buttons (0 and 1).
class AlertTwoButtonNode : public LayoutNode<AlertTwoButtonNode, AlertNode> {
public:
    LAYOUT_CREATE(AlertTwoButtonNode)
    // Empty title "提示", empty first button "确定", empty second "取消".
    static AlertTwoButtonNode* alertMessage(const std::string& title, const std::string& text, const std::string& first,
                                            const std::string& second);
    // Queues the alert; it reaches the stage at a later scheduled check, not within this call.
    void show();

    void on_one_button_click(lumen::Ref* sender, unsigned event);
    void on_two_button_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~AlertTwoButtonNode() override = default;

private:
    // Null until the layout binds them, so test before use.
    lumen::RefPtr<lumen::Label> title_ttf_;
    lumen::RefPtr<lumen::Label> context_ttf_;
    lumen::RefPtr<lumen::Button> one_btn_;
    lumen::RefPtr<lumen::Button> two_btn_;
};
LAYOUT_LOADER(AlertTwoButtonNode)
LAYOUT_REGISTER(AlertTwoButtonNode, "AlertTwoButtonLayer", "AlertTwoButtonLayer", createCCBNodeAndAnmitionmanage)
