#pragma once
// The login panel: the chosen server's name, the select button and the login
// button. A press of the login button opens the channel's sign-in; once the
// player is signed in the panel opens the connection to the chosen server,
// and once the connection is up it sends the login.
#include <string>

#include "LayoutNode.h"
#include "LoginScene/service_address_object.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

class LoginNode : public LayoutNode<LoginNode, lumen::Node> {
public:
    // The user defaults the hidden account and password boxes are filled from.
    static constexpr const char* kAccountKey = "a_edit";
    static constexpr const char* kPasswordKey = "p_edit";
    // The sheet that holds the boxes' background frame.
    static constexpr const char* kSheet = "login_image.plist";
    static constexpr const char* kBoxFrame = "ui_mimabg.png";
    // What the login sends beside the channel's sign-in type and ticket.
    static constexpr const char* kAccountName = "wm";
    static constexpr const char* kPassword = "";
    // The alert's title and text while a connect is under way.
    static constexpr const char* kConnectingText = "服务器正在连接中";
    // The string-table text shown when there is no server to connect to.
    static constexpr int kNoServerText = 200082;

    LAYOUT_CREATE(LoginNode)
    bool init() override;

    void updateServiceInfo(service_address_object* entry);
    void update_info();

    void onSelectServiceClick(lumen::Ref* sender, unsigned event);
    void onLoginClick(lumen::Ref* sender, unsigned event);
    void onOpenAccountInput(lumen::Ref*, unsigned) {}
    void onOpenPwdInput(lumen::Ref*, unsigned) {}
    void onRegisterClick(lumen::Ref*, unsigned) {}

    void platform_login_ok(lumen::Ref* object);
    void platform_login_failed(lumen::Ref* object);
    // The connect step, once the channel has signed the player in.
    void on_login_click_real();
    // "SERVICE_CONNECTION_STATUS": a non-zero status sends the login.
    void serviceConnectionRecv(lumen::Ref* object);

    service_address_object* get_address_object() const { return address_.get(); }
    void set_address_object(service_address_object* entry) { address_ = entry; }

    lumen::EditBox* accountBox() const { return account_box_.get(); }
    lumen::EditBox* passwordBox() const { return password_box_.get(); }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~LoginNode() override;

private:
    // A box in the place of its button, over the nine-patch background,
    // filled from the user default; null without the button.
    lumen::EditBox* boxInPlaceOf(lumen::Button* button, const char* key);
    void observeSignIn(bool on);
    // True when a server is chosen; otherwise shows the "no server" alert.
    bool hasServer() const;

    lumen::RefPtr<lumen::Label> service_name;
    lumen::RefPtr<lumen::Button> accountBtn;
    lumen::RefPtr<lumen::Button> pwdBtn;
    lumen::RefPtr<lumen::Button> _login_btn;
    lumen::RefPtr<lumen::Sprite> _sprite_label_account;
    lumen::RefPtr<lumen::Sprite> _sprite_label_pwd;
    lumen::RefPtr<lumen::EditBox> account_box_;
    lumen::RefPtr<lumen::EditBox> password_box_;
    lumen::RefPtr<service_address_object> address_;
    bool first_press_ = true;
    bool sheet_loaded_ = false;
};
LAYOUT_LOADER(LoginNode)
LAYOUT_REGISTER(LoginNode, "LoginNode", "LoginNode", openCCBIFileNode)
