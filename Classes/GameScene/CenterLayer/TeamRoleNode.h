#pragma once
// The formation panel of the team screen: the captain's frame and four
// slots for the battle team's other cards (in the team list's order; a
// fifth card and more are not shown), and the edit button that opens the
// formation editor.
#include <string>

#include "GameScene/CenterLayer/TeamSlotPanel.h"
#include "NotificationNames.h"

class TeamRoleNode : public TeamSlotPanel<TeamRoleNode, 4> {
public:
    static constexpr const char* kSelectOne = TEAM_ROLE_NODE_SELECT_ONE_NOTIFICATION;
    static constexpr const char* kAddNew = TEAM_ADD_NEW_CARD_NOTIFICATION;

    LAYOUT_CREATE(TeamRoleNode)

    // The captain; null when the team has none.
    card_pObject* captainCard() const;

    void on_select_captian_click(lumen::Ref* sender, unsigned event);
    void on_select_team_1_click(lumen::Ref* sender, unsigned event);
    void on_select_team_2_click(lumen::Ref* sender, unsigned event);
    void on_select_team_3_click(lumen::Ref* sender, unsigned event);
    void on_select_team_4_click(lumen::Ref* sender, unsigned event);
    void on_edit_team_click(lumen::Ref* sender, unsigned event);
    void on_remove1_click(lumen::Ref* sender, unsigned event);
    void on_remove2_click(lumen::Ref* sender, unsigned event);
    void on_remove3_click(lumen::Ref* sender, unsigned event);
    void on_remove4_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

    // --- what the slots panel asks of it
    static lumen::Array* slotCards();
    static void sendRemove(int cardId);
    void drawExtraFrames();

protected:
    ~TeamRoleNode() override;

private:
    lumen::RefPtr<lumen::Sprite> team_captain_sprite_;
    int captain_id_ = 0;
};
LAYOUT_LOADER(TeamRoleNode)
LAYOUT_REGISTER(TeamRoleNode, "TeamRoleNode", "TeamRoleNode", createCCBNodeAndAnmitionmanage)
