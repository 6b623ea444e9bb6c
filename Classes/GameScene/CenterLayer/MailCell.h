#pragma once
// One mail on the mail page: its title (a rob or system mail shows its
// kind's name instead), when it was sent, in local time, and its kind. Its
// view button opens the mail.
#include <string>

#include "LayoutNode.h"
#include "PoCpp/mail_list_request_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class MailCell : public LayoutNode<MailCell, lumen::Node> {
public:
    static constexpr const char* kFile = "MailCell";
    // Where the opened mail goes on the in-game root.
    static constexpr int kViewZ = 999;

    LAYOUT_CREATE(MailCell)

    virtual mail_list_request_pObject* get_mail_object() const { return mail_.get(); }
    virtual void set_mail_object(mail_list_request_pObject* mail) { mail_ = mail; }

    // Draws the row's mail; nothing without one.
    void upload_value();

    void on_view_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~MailCell() override;

private:
    lumen::RefPtr<mail_list_request_pObject> mail_;
    lumen::RefPtr<lumen::Label> title_ttf_;
    lumen::RefPtr<lumen::Label> time_ttf_;
    lumen::RefPtr<lumen::Label> type_ttf_;
};
LAYOUT_LOADER(MailCell)
LAYOUT_REGISTER(MailCell, "MailCell", "MailCell", createCCBNodeAndAnmitionmanage)
