#pragma once
// A row of the recommendations and of a name search: another player's
// name, fighting capacity and level, and the button that asks them for
// friendship.
#include <string>

#include "GameScene/CenterLayer/FriendsRow.h"
#include "PoCpp/other_role_pObject.h"

class FriendsRecommendCell : public FriendsRow<FriendsRecommendCell, other_role_pObject> {
public:
    LAYOUT_CREATE(FriendsRecommendCell)

    virtual other_role_pObject* get_other_role_object() const { return rowRecord(); }
    virtual void set_other_role_object(other_role_pObject* role) { setRowRecord(role); }

    void on_invite_click(lumen::Ref* sender, unsigned event);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~FriendsRecommendCell() override;
};
LAYOUT_LOADER(FriendsRecommendCell)
LAYOUT_REGISTER(FriendsRecommendCell, "FriendsRecommendCell", "FriendsRecommendCell", createCCBNodeAndAnmitionmanage)
