/*
 * Lays an edit box over each of two layout frames and mirrors what is typed into labels. An edit
 * runs through three callbacks: editBegan moves the box away, textChanged copies the text into the
 * label, and editEnded empties the box, brings it back and records whether the label holds text.
 * The labels, not the boxes, are therefore the source of what is sent. Sending does not close the
 * writer; the notification handled by on_mail_sent does, and it is observed between onEnter and
 * onExit.
 */
#include "GameScene/CenterLayer/MailSendLayer.h"

#include "Alert/AlertOneButtonNode.h"
#include "Logic/FriendsLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"

namespace {

const ObservedNotification kObserved[] = {
    {ACTION_SEND_MAIL_NOTIFICATION, notification_selector(MailSendLayer::on_mail_sent)},
};

std::string textOf(const lumen::Label* label) { return label != nullptr ? label->getString() : std::string(); }

// Keeps y, so a box sent to kEditingX can be brought back by restoring x alone.
void moveToX(lumen::Node* node, float x) { node->setPosition(x, node->position().y); }

}  // namespace

MailSendLayer::~MailSendLayer() = default;

// The box copies the frame's size, anchor and position and joins the same parent, so both share
// one coordinate space. The result is null when the frame is missing or has no parent.
lumen::EditBox* MailSendLayer::boxOver(lumen::NinePatch* frame, size_t maxLength, int tag) {
    LM_GUARD(frame != nullptr && frame->parent() != nullptr, nullptr);
    lumen::EditBox* box = lumen::EditBox::create(frame->contentSize(), lumen::NinePatch::create(kBoxImage));
    box->setAnchor(frame->anchor());
    box->setPosition(frame->position());
    box->setMaxLength(maxLength);
    box->setInputMode(lumen::EditBox::InputMode::Any);
    box->setDelegate(this);
    frame->parent()->addChild(box, 0, tag);
    return box;
}

void MailSendLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (m_pContentLabel_ && m_pInputSprite_) {
        m_pContentLabel_->setFixedSize(
            lumen::Size(m_pContentLabel_->contentSize().width, m_pInputSprite_->contentSize().height));
        // Text left in the label by the layout would be copied into the box by editBegan and
        // counted as typed by editEnded.
        m_pContentLabel_->setString(std::string());
    }
    text_box_ = boxOver(m_pInputSprite_.get(), kTextMaxLength, kTextBoxTag);
    if (text_box_ != nullptr) text_box_->setFontSize(kTextFontSize);
    title_box_ = boxOver(title_sprite9scale_.get(), kTitleMaxLength, kTitleBoxTag);
}

// A title starts from empty at each edit, while the text is loaded back into its box to be
// continued. Opening the title "Hi" and leaving without typing thus ends with no title and the
// hint shown again.
void MailSendLayer::editBegan(lumen::EditBox* box) {
    moveToX(box, kEditingX);
    if (box == title_box_) {
        if (m_pTitleLabel_) m_pTitleLabel_->setString(std::string());
    } else if (box == text_box_) {
        box->setText(textOf(m_pContentLabel_.get()));
        if (m_pInputLabel_) m_pInputLabel_->setVisible(false);
    }
}

void MailSendLayer::textChanged(lumen::EditBox* box, const std::string& text) {
    lumen::Label* shown = box == title_box_  ? m_pTitleLabel_.get()
                          : box == text_box_ ? m_pContentLabel_.get()
                                             : nullptr;
    if (shown != nullptr) shown->setString(text);
}

void MailSendLayer::editEnded(lumen::EditBox* box) {
    box->setText(std::string());
    if (box == title_box_) {
        if (m_pTitleLabel_) moveToX(box, m_pTitleLabel_->position().x);
        // The flag has to be taken before the hint goes in: both use the same label, and the hint
        // would otherwise count as a title.
        title_entered_ = !textOf(m_pTitleLabel_.get()).empty();
        if (!title_entered_ && m_pTitleLabel_) m_pTitleLabel_->setString(kTitleHint);
    } else if (box == text_box_) {
        if (m_pInputSprite_) moveToX(box, m_pInputSprite_->position().x);
        text_entered_ = !textOf(m_pContentLabel_.get()).empty();
        if (!text_entered_ && m_pInputLabel_) m_pInputLabel_->setVisible(true);
    }
}

void MailSendLayer::on_send_message_click(lumen::Ref*, unsigned) {
    // The flags decide, not the labels, because the title label may be holding the hint.
    if (title_entered_ && text_entered_) {
        FriendsLogic::share()->action_send_mail(account_id_, textOf(m_pTitleLabel_.get()),
                                                textOf(m_pContentLabel_.get()));
        return;
    }
    AlertOneButtonNode* alert = AlertOneButtonNode::alertMessage(kMissingTitle, kMissingText, kMissingButton);
    if (alert != nullptr) alert->show();
}

void MailSendLayer::on_back_click(lumen::Ref*, unsigned) { detach(true); }

void MailSendLayer::on_mail_sent(lumen::Ref*) { detach(true); }

bool MailSendLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pInputSprite", lumen::NinePatch, m_pInputSprite_);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("title_sprite9scale", lumen::NinePatch, title_sprite9scale_);
    LAYOUT_MEMBER("m_pTitleLabel", lumen::Label, m_pTitleLabel_);
    LAYOUT_MEMBER("m_pContentLabel", lumen::Label, m_pContentLabel_);
    LAYOUT_MEMBER("m_pInputLabel", lumen::Label, m_pInputLabel_);
    return true;
}

lumen::SEL_Control MailSendLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_send_message_click", MailSendLayer::on_send_message_click);
    LAYOUT_HANDLER("on_back_click", MailSendLayer::on_back_click);
    return nullptr;
}

void MailSendLayer::onEnter() {
    LayoutNode::onEnter();
    observeAll(this, kObserved);
    // The name is set here rather than on loading, since the opener supplies it after the layout
    // has been built.
    if (name_ttf_) name_ttf_->setString(to_name_);
}

void MailSendLayer::onExit() {
    stopObservingAll(this, kObserved);
    LayoutNode::onExit();
}
