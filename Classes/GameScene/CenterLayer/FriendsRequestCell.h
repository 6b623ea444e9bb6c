#pragma once
// A row of the friend requests: the requester's name, fighting capacity
// and level, and the buttons that agree to or reject the request.
#include <string>

#include "GameScene/CenterLayer/FriendsRow.h"
#include "PoCpp/relation_friend_request_pObject.h"

class FriendsRequestCell : public FriendsRow<FriendsRequestCell, relation_friend_request_pObject> {
public:
    LAYOUT_CREATE(FriendsRequestCell)

    virtual relation_friend_request_pObject* get_other_role_object() const { return rowRecord(); }
    virtual void set_other_role_object(relation_friend_request_pObject* request) { setRowRecord(request); }

    void on_agree_click(lumen::Ref* sender, unsigned event);
    void on_reject_click(lumen::Ref* sender, unsigned event);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~FriendsRequestCell() override;
};
LAYOUT_LOADER(FriendsRequestCell)
LAYOUT_REGISTER(FriendsRequestCell, "FriendsRequestCell", "FriendsRequestCell", createCCBNodeAndAnmitionmanage)
