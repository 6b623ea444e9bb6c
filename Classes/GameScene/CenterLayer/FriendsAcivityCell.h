#pragma once
// A row of the gifts waiting today: the friend who gave, with name,
// fighting capacity and level, and the button that collects the gift.
#include <string>

#include "GameScene/CenterLayer/FriendsRow.h"
#include "PoCpp/relation_friend_pObject.h"

class FriendsAcivityCell : public FriendsRow<FriendsAcivityCell, relation_friend_pObject> {
public:
    LAYOUT_CREATE(FriendsAcivityCell)

    virtual relation_friend_pObject* get_other_role_object() const { return rowRecord(); }
    virtual void set_other_role_object(relation_friend_pObject* friend_) { setRowRecord(friend_); }

    void on_acivity_click(lumen::Ref* sender, unsigned event);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~FriendsAcivityCell() override;
};
LAYOUT_LOADER(FriendsAcivityCell)
LAYOUT_REGISTER(FriendsAcivityCell, "FriendsAcivityCell", "FriendsAcivityCell", createCCBNodeAndAnmitionmanage)
