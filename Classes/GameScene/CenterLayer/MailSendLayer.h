#pragma once
// The mail writer, opened from a friend row and from the mail view's answer
// button: the receiver's name, a title of up to 25 characters and a text of
// up to 150, each typed in an edit box that slides out of sight while it is
// edited and leaves its text in the label it stands over. The send button
// sends only when both have been entered; the writer goes once the server
// has taken the mail.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/NinePatch.h"
#include "engine/ui/EditBox.h"

class MailSendLayer : public LayoutNode<MailSendLayer, BanPenetrateTouchLayer>, public lumen::EditBoxDelegate {
public:
    static constexpr const char* kFile = "MailSendLayer";
    static constexpr int kTitleBoxTag = 100;
    static constexpr int kTextBoxTag = 101;
    // In characters (UTF-8 code points), as the edit boxes count them.
    static constexpr size_t kTitleMaxLength = 25;
    static constexpr size_t kTextMaxLength = 150;
    static constexpr float kTextFontSize = 14;
    static constexpr const char* kBoxImage = "Button_Image.png";
    // Where a box stands while it is edited: out of sight.
    static constexpr float kEditingX = 10000;
    static constexpr const char* kTitleHint = "请输入标题";
    static constexpr const char* kMissingTitle = "提示";
    static constexpr const char* kMissingText = "未输入标题或内容";
    static constexpr const char* kMissingButton = "确定";

    LAYOUT_CREATE(MailSendLayer)
    // The receiver, set by the opener before the writer goes on the stage.
    virtual int get_account_id() const { return account_id_; }
    virtual void set_account_id(int id) { account_id_ = id; }
    virtual const std::string& get_to_name_string() const { return to_name_; }
    virtual void set_to_name_string(const std::string& name) { to_name_ = name; }

    lumen::EditBox* titleBox() const { return title_box_; }
    lumen::EditBox* textBox() const { return text_box_; }

    void on_send_message_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    // The server took the mail.
    void on_mail_sent(lumen::Ref* object);

    void editBegan(lumen::EditBox* box) override;
    void textChanged(lumen::EditBox* box, const std::string& text) override;
    void editEnded(lumen::EditBox* box) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~MailSendLayer() override;

private:
    // An edit box in the place of a frame of the layout, added to its parent.
    lumen::EditBox* boxOver(lumen::NinePatch* frame, size_t maxLength, int tag);

    int account_id_ = 0;
    std::string to_name_;
    bool title_entered_ = false;
    bool text_entered_ = false;
    lumen::EditBox* title_box_ = nullptr;  // in the layout's tree
    lumen::EditBox* text_box_ = nullptr;
    lumen::RefPtr<lumen::NinePatch> m_pInputSprite_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::NinePatch> title_sprite9scale_;
    lumen::RefPtr<lumen::Label> m_pTitleLabel_;
    lumen::RefPtr<lumen::Label> m_pContentLabel_;
    lumen::RefPtr<lumen::Label> m_pInputLabel_;
};
LAYOUT_LOADER(MailSendLayer)
LAYOUT_REGISTER(MailSendLayer, "MailSendLayer", "MailSendLayer", createCCBNodeAndAnmitionmanage)
