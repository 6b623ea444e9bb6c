#pragma once
// Recommended players and the search by name: both fill the same list.
// The search box lies over "input_node", at its size and place; the search
// sends the box's text as it stands, an empty one too.
#include <string>

#include "GameScene/CenterLayer/FriendsRecommendCell.h"
#include "GameScene/CenterLayer/FriendsSubPage.h"
#include "NotificationNames.h"
#include "engine/ui/EditBox.h"

class FriendsRecommendLayer : public FriendsSubPage<FriendsRecommendLayer, FriendsRecommendCell, other_role_pObject>,
                              public lumen::EditBoxDelegate {
public:
    static constexpr const char* kRowFile = "FriendsRecommendCell";
    static constexpr const char* kObserved = QUERY_RECOMMEND_FRIEND_NOTIFICATION;
    static constexpr const char* kSheet = "button_image.plist";
    static constexpr const char* kBoxFrame = "Button_Image.png";

    LAYOUT_CREATE(FriendsRecommendLayer)
    bool init() override;

    static lumen::Array* listOf(FriendsLogic* logic) { return logic->get_recommend_friend_list(); }
    void enterPage();
    lumen::EditBox* searchBox() const { return search_box_; }

    void on_search_click(lumen::Ref* sender, unsigned event);
    void on_query_more_click(lumen::Ref* sender, unsigned event);

    void editBegan(lumen::EditBox* box) override;
    void editEnded(lumen::EditBox* box) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;

protected:
    ~FriendsRecommendLayer() override;

private:
    void placeBox();

    bool sheet_loaded_ = false;
    lumen::RefPtr<lumen::Label> input_node_;
    lumen::EditBox* search_box_ = nullptr;  // in this page's tree
};
LAYOUT_LOADER(FriendsRecommendLayer)
LAYOUT_REGISTER(FriendsRecommendLayer, "FriendsRecommendLayer", "FriendsRecommendLayer", createCCBNodeAndAnmitionmanage)
