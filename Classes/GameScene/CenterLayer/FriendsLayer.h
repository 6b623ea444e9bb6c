#pragma once
// The friend list, the entry page of the friends area (from the home
// page's social building and the mail box's way back): the player's
// friendship points, its friends over its friend limit, the badge of
// pending requests (hidden at none), one row per friend, and the tabs to
// the other friends pages, the mail box and the home page. The list and
// the request count are asked for each time a layout timeline ends.
#include <string>

#include "GameScene/CenterLayer/FriendsCell.h"
#include "GameScene/CenterLayer/FriendsListPage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

class FriendsLayer : public FriendsListPage<FriendsLayer, FriendsCell, relation_friend_pObject, lumen::Layer> {
public:
    static constexpr const char* kRowFile = "FriendsCell";

    LAYOUT_CREATE(FriendsLayer)

    // The friendship points, and no friends yet over the limit.
    void initUI();
    // "%d/%d": the friends listed over the friend limit.
    void updataFriendCount();
    void upload_friend_request_count(lumen::Ref* object);
    void upload_friend_list(lumen::Ref* object);

    void on_firends_click(lumen::Ref* sender, unsigned event);
    void on_recommend_firends_click(lumen::Ref* sender, unsigned event);
    void on_register_friends_click(lumen::Ref* sender, unsigned event);
    void on_get_activity_click(lumen::Ref* sender, unsigned event);
    void on_get_mail_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onTimelineDone(const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~FriendsLayer() override;

private:
    void showFriendCount(int friends);

    lumen::RefPtr<lumen::Label> friend_request_count_ttf_;
    lumen::RefPtr<lumen::Label> m_pFriendCount_;
    lumen::RefPtr<lumen::Label> m_pFriendly_;
};
LAYOUT_LOADER(FriendsLayer)
LAYOUT_REGISTER(FriendsLayer, "FriendsLayer", "FriendsLayer", createCCBNodeAndAnmitionmanage)
