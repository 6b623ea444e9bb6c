/*
 * Draws one mail as a list row and opens it on request. The mail has to be set before
 * upload_value(), which takes the shown title and kind text from mail_kinds. The view button
 * passes on the mail's id, not its record.
 */
#include "GameScene/CenterLayer/MailCell.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/MailKinds.h"
#include "GameScene/CenterLayer/MailViewInfoLayer.h"
#include "Util/TimeUtil.h"

MailCell::~MailCell() = default;

void MailCell::upload_value() {
    if (!mail_) return;
    const int kind = mail_->get_type();
    if (title_ttf_) title_ttf_->setString(mail_kinds::shownName(kind, mail_->get_title()));
    if (time_ttf_) time_ttf_->setString(TimeUtil::timeFormatToYYMMDD(mail_->get_mail_date()));
    const int kindText = mail_kinds::kindTextId(kind);
    // Kind 3 gives text 200004; an unknown kind such as 7 gives 0, and the label keeps the text it
    // had.
    if (type_ttf_ && kindText != 0) type_ttf_->setString(StringConfig::shareConfig()->getString(kindText));
}

void MailCell::on_view_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr && mail_);
    MailViewInfoLayer* view =
        MailViewInfoLayer::createCCBNodeAndAnmitionmanage(MailViewInfoLayer::kFile, MailViewInfoLayer::kFile);
    LM_GUARD(view != nullptr);
    // The id is set before addChild(), so the view has it when it enters the stage.
    view->set_mail_id(mail_->get_id());
    game->addChild(view, kViewZ);
}

bool MailCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("title_ttf", lumen::Label, title_ttf_);
    LAYOUT_MEMBER("time_ttf", lumen::Label, time_ttf_);
    LAYOUT_MEMBER("type_ttf", lumen::Label, type_ttf_);
    return true;
}

lumen::SEL_Control MailCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_view_click", MailCell::on_view_click);
    return nullptr;
}
