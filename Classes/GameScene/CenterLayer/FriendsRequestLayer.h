#pragma once
// The friend requests waiting for the player's answer, asked for each time
// the page enters the stage.
#include "GameScene/CenterLayer/FriendsRequestCell.h"
#include "GameScene/CenterLayer/FriendsSubPage.h"
#include "NotificationNames.h"

class FriendsRequestLayer
    : public FriendsSubPage<FriendsRequestLayer, FriendsRequestCell, relation_friend_request_pObject> {
public:
    static constexpr const char* kRowFile = "FriendsRequestCell";
    static constexpr const char* kObserved = QUERY_REQUEST_LIST_NOTIFICATION;

    LAYOUT_CREATE(FriendsRequestLayer)

    static lumen::Array* listOf(FriendsLogic* logic) { return logic->get_request_list(); }
    void enterPage();

protected:
    ~FriendsRequestLayer() override;
};
LAYOUT_LOADER(FriendsRequestLayer)
LAYOUT_REGISTER(FriendsRequestLayer, "FriendsRequestLayer", "FriendsRequestLayer", createCCBNodeAndAnmitionmanage)
