/*
 * Builds the one-button alert from its layout and fills in its texts. alertMessage only prepares
 * it; show puts it in the manager's queue, and the button's callback ends in alertClickedButton
 * with index 0.
 */
#include "Alert/AlertOneButtonNode.h"

#include "Alert/AlertManager.h"

AlertOneButtonNode* AlertOneButtonNode::alertMessage(const std::string& title, const std::string& text,
                                                     const std::string& button) {
    AlertOneButtonNode* alert = alertOrBare(
        createCCBNodeAndAnmitionmanage("AlertOneButtonLayer", "AlertOneButtonLayer"), "AlertOneButtonLayer");
    // Each widget is checked because it stays null unless assignMember bound it, as on an alert
    // whose layout failed.
    if (alert->title_ttf_) alert->title_ttf_->setString(title.empty() ? "提示" : title);
    if (alert->context_ttf_) alert->context_ttf_->setString(text);
    if (alert->one_btn_) alert->one_btn_->setTitle(button.empty() ? "确定" : button);
    return alert;
}

void AlertOneButtonNode::show() { AlertManager::getInstance()->showAlert(this); }

void AlertOneButtonNode::on_one_button_click(lumen::Ref*, unsigned) { alertClickedButton(0); }

bool AlertOneButtonNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    // These strings are the keys by which the layout's nodes are matched.
    LAYOUT_MEMBER("title_ttf", lumen::Label, title_ttf_);
    LAYOUT_MEMBER("context_ttf", lumen::Label, context_ttf_);
    LAYOUT_MEMBER("one_btn", lumen::Button, one_btn_);
    return true;
}

lumen::SEL_Control AlertOneButtonNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_one_button_click", AlertOneButtonNode::on_one_button_click);
    return nullptr;
}
