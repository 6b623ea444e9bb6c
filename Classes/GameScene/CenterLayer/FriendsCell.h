#pragma once
// A row of the friend list: the friend's name, fighting capacity and
// level, and its four buttons: write a mail, remove the friend (at once,
// without a question), give today's activity gift (hidden and touch-dead
// once given today) and view the friend's team.
#include <string>

#include "GameScene/CenterLayer/FriendsRow.h"
#include "PoCpp/relation_friend_pObject.h"
#include "engine/ui/Button.h"

class FriendsCell : public FriendsRow<FriendsCell, relation_friend_pObject> {
public:
    // Where the mail writer and the friend's team open on the in-game root.
    static constexpr int kPopupZ = 999;

    LAYOUT_CREATE(FriendsCell)

    virtual relation_friend_pObject* get_relation_friend_object() const { return rowRecord(); }
    virtual void set_relation_friend_object(relation_friend_pObject* friend_) { setRowRecord(friend_); }

    void upload_value() override;

    void on_send_message_click(lumen::Ref* sender, unsigned event);
    void on_send_delete_click(lumen::Ref* sender, unsigned event);
    void on_send_to_activity_click(lumen::Ref* sender, unsigned event);
    void on_view_info_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~FriendsCell() override;

private:
    lumen::RefPtr<lumen::Button> acivity_btn_;
};
LAYOUT_LOADER(FriendsCell)
LAYOUT_REGISTER(FriendsCell, "FriendsCell", "FriendsCell", createCCBNodeAndAnmitionmanage)
