/*
 * Binds the slot panel template to five slots and passes the class itself as the first argument,
 * so the panel can reach the static functions and the notification names without virtual calls.
 * Taps come in through the numbered handlers, and the team screen hears of them through the two
 * notifications.
 */
#pragma once
// The guard panel of the team screen: five slots for the guards, in the
// team list's order.
#include <string>

#include "GameScene/CenterLayer/TeamSlotPanel.h"
#include "NotificationNames.h"

class TeamGuardNode : public TeamSlotPanel<TeamGuardNode, 5> {
public:
    // TeamLayer answers it by turning to the page of the card it carries.
    static constexpr const char* kSelectOne = TEAM_GUARD_NODE_SELECT_ONE_NOTIFICATION;
    // TeamLayer answers it by opening the team picker in its guard mode.
    static constexpr const char* kAddNew = TEAM_GUARD_ADD_NEW_CARD_NOTIFICATION;

    LAYOUT_CREATE(TeamGuardNode)

    void on_select_team_1_click(lumen::Ref* sender, unsigned event);
    void on_select_team_2_click(lumen::Ref* sender, unsigned event);
    void on_select_team_3_click(lumen::Ref* sender, unsigned event);
    void on_select_team_4_click(lumen::Ref* sender, unsigned event);
    void on_select_team_5_click(lumen::Ref* sender, unsigned event);
    void on_remove1_click(lumen::Ref* sender, unsigned event);
    void on_remove2_click(lumen::Ref* sender, unsigned event);
    void on_remove3_click(lumen::Ref* sender, unsigned event);
    void on_remove4_click(lumen::Ref* sender, unsigned event);
    void on_remove5_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

    // --- what the slots panel asks of it
    static lumen::Array* slotCards();
    static void sendRemove(int cardId);

protected:
    // Protected, because the node is reference counted: it is released by its holders and not
    // deleted from outside.
    ~TeamGuardNode() override;
};
LAYOUT_LOADER(TeamGuardNode)
LAYOUT_REGISTER(TeamGuardNode, "TeamGuardNode", "TeamGuardNode", createCCBNodeAndAnmitionmanage)
