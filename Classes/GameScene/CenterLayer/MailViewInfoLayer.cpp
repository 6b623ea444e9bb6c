/*
 * Requests a mail by its id on entering the stage, shows the answer and offers to reply or delete.
 * Requests go out through FriendsLogic and their results come back as notifications: one fills the
 * labels and keeps the mail, the other closes the view. A reply needs the kept mail, while
 * deleting needs just the id.
 */
#include "GameScene/CenterLayer/MailViewInfoLayer.h"

#include "GameScene/CenterLayer/MailKinds.h"
#include "GameScene/CenterLayer/MailSendLayer.h"
#include "Logic/FriendsLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"

namespace {

const ObservedNotification kObserved[] = {
    {QUERY_MAIL_INFO_NOTIFICATION, notification_selector(MailViewInfoLayer::urgard_value)},
    {ACTION_DELETE_MAIL_NOTIFICATION, notification_selector(MailViewInfoLayer::delete_value)},
};

}  // namespace

MailViewInfoLayer::~MailViewInfoLayer() = default;

void MailViewInfoLayer::urgard_value(lumen::Ref* object) {
    // A notification without a mail_pObject leaves the view as it was.
    auto* mail = dynamic_cast<mail_pObject*>(object);
    if (mail == nullptr) return;
    set_mail_object(mail);
    // The label may show a kind's name instead of the sender's, so the reply takes the sender's
    // name from the mail, not from here.
    if (name_ttf_) name_ttf_->setString(mail_kinds::shownName(mail->get_mail_type(), mail->get_sender_name()));
    if (context_ttf_) context_ttf_->setString(mail->get_content());
}

void MailViewInfoLayer::delete_value(lumen::Ref*) { detach(true); }

// Until the mail has arrived there is no one to answer.
void MailViewInfoLayer::on_return_send_message_click(lumen::Ref*, unsigned) {
    if (!mail_) return;
    MailSendLayer* writer = MailSendLayer::createCCBNodeAndAnmitionmanage(MailSendLayer::kFile, MailSendLayer::kFile);
    LM_GUARD(writer != nullptr);
    // Both values must be set before addChild, because the writer copies the name into its label
    // as it enters the stage.
    writer->set_account_id(mail_->get_sender_id());
    writer->set_to_name_string(mail_->get_sender_name());
    addChild(writer, kWriterZ);
}

void MailViewInfoLayer::on_delete_message_click(lumen::Ref*, unsigned) {
    // The view stays open until delete_value hears of the deletion.
    FriendsLogic::share()->action_delete_mail(mail_id_);
}

void MailViewInfoLayer::on_close_click(lumen::Ref*, unsigned) { detach(true); }

bool MailViewInfoLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("context_ttf", lumen::Label, context_ttf_);
    return true;
}

lumen::SEL_Control MailViewInfoLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_return_send_message_click", MailViewInfoLayer::on_return_send_message_click);
    LAYOUT_HANDLER("on_delete_message_click", MailViewInfoLayer::on_delete_message_click);
    LAYOUT_HANDLER("on_close_click", MailViewInfoLayer::on_close_click);
    return nullptr;
}

void MailViewInfoLayer::onEnter() {
    LayoutNode::onEnter();
    // Observing starts before the query, so an answer cannot come while nobody listens.
    observeAll(this, kObserved);
    if (mail_id_ != 0) FriendsLogic::share()->query_mail_info(mail_id_);
}

void MailViewInfoLayer::onExit() {
    stopObservingAll(this, kObserved);
    LayoutNode::onExit();
}
