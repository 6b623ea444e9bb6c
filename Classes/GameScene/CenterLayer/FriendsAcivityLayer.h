#pragma once
// The activity gifts waiting today: the friends who gave the player one
// today that it has not collected today, worked out at once from the
// friend list FriendsLogic holds (no request).
#include <string>

#include "GameScene/CenterLayer/FriendsAcivityCell.h"
#include "GameScene/CenterLayer/FriendsSubPage.h"
#include "NotificationNames.h"

class FriendsAcivityLayer : public FriendsSubPage<FriendsAcivityLayer, FriendsAcivityCell, relation_friend_pObject> {
public:
    static constexpr const char* kRowFile = "FriendsAcivityCell";
    static constexpr const char* kObserved = QUERY_ACIVITY_NOTIFICATION;

    LAYOUT_CREATE(FriendsAcivityLayer)

    static lumen::Array* listOf(FriendsLogic* logic) { return logic->get_acivity_list(); }
    void enterPage();

    // The page's own gift button: the rows collect.
    void on_acivity_click(lumen::Ref* sender, unsigned event);

    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~FriendsAcivityLayer() override;
};
LAYOUT_LOADER(FriendsAcivityLayer)
LAYOUT_REGISTER(FriendsAcivityLayer, "FriendsAcivityLayer", "FriendsAcivityLayer", createCCBNodeAndAnmitionmanage)
