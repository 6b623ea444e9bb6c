#pragma once
// The mail page: the role's mails of one kind (all, rob, friends, system),
// one MailCell a row, the first page only (the page has no paging). Each
// tab asks for the first page of its kind again; the list is the last
// answer the friends logic keeps. The back button goes to the friends page.
#include <string>

#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"

class MailLayer : public LayoutListScreen<MailLayer> {
public:
    static constexpr const char* kFile = "MailLayer";
    static constexpr float kCellWidth = 296.5f;
    static constexpr float kCellHeight = 71.0f;
    static constexpr int kFirstPage = 1;
    // The friends page the back button swaps in.
    static constexpr int kFriendsPageZ = 1;

    LAYOUT_CREATE(MailLayer)
    bool init() override;

    // The mails shown (mail_list_request_pObject), cell i showing mail i.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }
    virtual int get_curr_page() const { return curr_page_; }
    virtual void set_curr_page(int page) { curr_page_ = page; }

    // The list arrived: the friends logic holds it.
    void upload_table_list_value(lumen::Ref* object);

    void on_mail_all_click(lumen::Ref* sender, unsigned event);
    void on_mail_rob_click(lumen::Ref* sender, unsigned event);
    void on_mail_friends_click(lumen::Ref* sender, unsigned event);
    void on_mail_system_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~MailLayer() override;

private:
    // A tab: the first page of that kind.
    void showKind(int kind);

    int curr_page_ = kFirstPage;
    lumen::RefPtr<lumen::Node> table_node_;
};
LAYOUT_LOADER(MailLayer)
LAYOUT_REGISTER(MailLayer, "MailLayer", "MailLayer", createCCBNodeAndAnmitionmanage)
