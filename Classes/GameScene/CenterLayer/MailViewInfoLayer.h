#pragma once
// One opened mail, over the mail page: who sent it (a rob or system mail
// shows its kind's name) and its text. It asks for the mail when it enters
// the stage; the player deletes it (the view closes once the server has),
// answers it in the mail writer, or closes the view.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "PoCpp/mail_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class MailViewInfoLayer : public LayoutNode<MailViewInfoLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "MailViewInfoLayer";
    // Where the answer's writer goes on the view.
    static constexpr int kWriterZ = 999;

    LAYOUT_CREATE(MailViewInfoLayer)

    // The mail asked for; 0 asks for nothing.
    virtual int get_mail_id() const { return mail_id_; }
    virtual void set_mail_id(int id) { mail_id_ = id; }
    // The mail as the server sent it (null until it has arrived).
    virtual mail_pObject* get_mail_object() const { return mail_.get(); }
    virtual void set_mail_object(mail_pObject* mail) { mail_ = mail; }

    // The mail arrived (the object is the mail_pObject).
    void urgard_value(lumen::Ref* object);
    // The server deleted the mail.
    void delete_value(lumen::Ref* object);

    void on_return_send_message_click(lumen::Ref* sender, unsigned event);
    void on_delete_message_click(lumen::Ref* sender, unsigned event);
    void on_close_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~MailViewInfoLayer() override;

private:
    int mail_id_ = 0;
    lumen::RefPtr<mail_pObject> mail_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> context_ttf_;
};
LAYOUT_LOADER(MailViewInfoLayer)
LAYOUT_REGISTER(MailViewInfoLayer, "MailViewInfoLayer", "MailViewInfoLayer", createCCBNodeAndAnmitionmanage)
