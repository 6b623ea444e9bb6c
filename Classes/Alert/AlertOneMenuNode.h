#pragma once
#include <string>

#include "Alert/AlertNode.h"
#include "LayoutNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

// A one-button popup whose layout may also offer a menu item for it.
class AlertOneMenuNode : public LayoutNode<AlertOneMenuNode, AlertNode> {
public:
    LAYOUT_CREATE(AlertOneMenuNode)
    // Empty title "提示"; only the title and the text are set.
    static AlertOneMenuNode* alertMessage(const std::string& title, const std::string& text, const std::string& button);
    void show();

    void on_one_button_click(lumen::Ref* sender, unsigned event);
    void on_one_menu_click(lumen::Ref* sender);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::SEL_Menu resolveMenuHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~AlertOneMenuNode() override = default;

private:
    lumen::RefPtr<lumen::Label> title_ttf_;
    lumen::RefPtr<lumen::Label> context_ttf_;
    lumen::RefPtr<lumen::Button> one_btn_;
};
LAYOUT_LOADER(AlertOneMenuNode)
LAYOUT_REGISTER(AlertOneMenuNode, "AlertOneMenuNode", "AlertOneMenuNode", createCCBNodeAndAnmitionmanage)
