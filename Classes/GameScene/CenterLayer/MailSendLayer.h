#pragma once
#include <string>

#include "LeastPopup.h"

// The mail writer, opened from a friend row and from the mail view. Its
// least form: the receiver it is opened on, and the layout's back button.
class MailSendLayer : public LeastPopup<MailSendLayer> {
public:
    LAYOUT_CREATE(MailSendLayer)
    virtual int get_account_id() const { return account_id_; }
    virtual void set_account_id(int id) { account_id_ = id; }
    virtual const std::string& get_to_name_string() const { return to_name_; }
    virtual void set_to_name_string(const std::string& name) { to_name_ = name; }

protected:
    ~MailSendLayer() override;

private:
    int account_id_ = 0;
    std::string to_name_;
};
LAYOUT_LOADER(MailSendLayer)
LAYOUT_REGISTER(MailSendLayer, "MailSendLayer", "MailSendLayer", createCCBNodeAndAnmitionmanage)
