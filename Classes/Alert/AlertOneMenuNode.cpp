/*
 * Builds a one-button alert whose press can arrive by either of two routes, a button control or a
 * menu item. Both callbacks end in alertClickedButton(0), so the delegate cannot tell them apart.
 * Texts are filled in before show queues the alert.
 */
#include "Alert/AlertOneMenuNode.h"

#include "Alert/AlertManager.h"

// The third argument is ignored, so the button keeps the title its layout gives it.
AlertOneMenuNode* AlertOneMenuNode::alertMessage(const std::string& title, const std::string& text,
                                                 const std::string&) {
    AlertOneMenuNode* alert =
        alertOrBare(createCCBNodeAndAnmitionmanage("AlertOneMenuNode", "AlertOneMenuNode"), "AlertOneMenuNode");
    if (alert->title_ttf_) alert->title_ttf_->setString(title.empty() ? "提示" : title);
    if (alert->context_ttf_) alert->context_ttf_->setString(text);
    return alert;
}

void AlertOneMenuNode::show() { AlertManager::getInstance()->showAlert(this); }

void AlertOneMenuNode::on_one_button_click(lumen::Ref*, unsigned) { alertClickedButton(0); }

void AlertOneMenuNode::on_one_menu_click(lumen::Ref*) { alertClickedButton(0); }

bool AlertOneMenuNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("title_ttf", lumen::Label, title_ttf_);
    LAYOUT_MEMBER("context_ttf", lumen::Label, context_ttf_);
    LAYOUT_MEMBER("one_btn", lumen::Button, one_btn_);
    return true;
}

lumen::SEL_Control AlertOneMenuNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_one_button_click", AlertOneMenuNode::on_one_button_click);
    return nullptr;
}

lumen::SEL_Menu AlertOneMenuNode::resolveMenuHandler(lumen::Ref* target, const std::string& name) {
    // Only handlers aimed at this very alert are resolved, since the member pointer below must be
    // called on an object of this class.
    if (target != this) return nullptr;
    if (name == "on_one_menu_click") return static_cast<lumen::SEL_Menu>(&AlertOneMenuNode::on_one_menu_click);
    return nullptr;
}
