/*
 * Builds the two-button alert, fills in its texts and reports presses as index 0 for the first
 * button and 1 for the second. show hands the alert to the manager's queue, and either press goes
 * through alertClickedButton, which tells the delegate and closes the alert.
 */
#include "Alert/AlertTwoButtonNode.h"

#include "Alert/AlertManager.h"

AlertTwoButtonNode* AlertTwoButtonNode::alertMessage(const std::string& title, const std::string& text,
                                                     const std::string& first, const std::string& second) {
    AlertTwoButtonNode* alert = alertOrBare(
        createCCBNodeAndAnmitionmanage("AlertTwoButtonLayer", "AlertTwoButtonLayer"), "AlertTwoButtonLayer");
    if (alert->title_ttf_) alert->title_ttf_->setString(title.empty() ? "提示" : title);
    if (alert->context_ttf_) alert->context_ttf_->setString(text);
    // Defaults apply per button: an empty first and a second of "Later" give "确定" and "Later".
    if (alert->one_btn_) alert->one_btn_->setTitle(first.empty() ? "确定" : first);
    if (alert->two_btn_) alert->two_btn_->setTitle(second.empty() ? "取消" : second);
    return alert;
}

void AlertTwoButtonNode::show() { AlertManager::getInstance()->showAlert(this); }

void AlertTwoButtonNode::on_one_button_click(lumen::Ref*, unsigned) { alertClickedButton(0); }

// Both buttons close the alert alike; only the index lets a delegate tell one choice from the
// other.
void AlertTwoButtonNode::on_two_button_click(lumen::Ref*, unsigned) { alertClickedButton(1); }

bool AlertTwoButtonNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("title_ttf", lumen::Label, title_ttf_);
    LAYOUT_MEMBER("context_ttf", lumen::Label, context_ttf_);
    LAYOUT_MEMBER("one_btn", lumen::Button, one_btn_);
    LAYOUT_MEMBER("two_btn", lumen::Button, two_btn_);
    return true;
}

lumen::SEL_Control AlertTwoButtonNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_one_button_click", AlertTwoButtonNode::on_one_button_click);
    LAYOUT_HANDLER("on_two_button_click", AlertTwoButtonNode::on_two_button_click);
    return nullptr;
}
