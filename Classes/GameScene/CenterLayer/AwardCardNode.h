#pragma once
// One draw panel of the card-draw carousel: the price of one draw and of
// ten of its draw kind and, on the diamond panels, the free draw with the
// count-down to the next one. Each button posts its notification with the
// panel as the object; the panel then sends nothing more until the screen
// enables it again (when the draw's result or refusal came).
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

// The draw kind of a panel: its "card_take.json" row.
enum E_NodeType { E_NodeType_Friend = 1, E_NodeType_Diamond = 2 };

class AwardCardNode : public LayoutNode<AwardCardNode, lumen::Node> {
public:
    // Ten diamond draws cost ten single draws less this.
    static constexpr int kTenDiamondDiscount = 200;
    static constexpr float kTimerSeconds = 1.0f;

    LAYOUT_CREATE(AwardCardNode)

    void setNodeType(E_NodeType type) { node_type_ = type; }
    E_NodeType getNodeType() const { return node_type_; }
    void setTakeCardEnable(bool on) { take_card_enable_ = on; }
    bool getTakeCardEnable() const { return take_card_enable_; }
    int getCountDown() const { return count_down_; }
    // The one-draw button, which the newbie guide points at.
    lumen::Button* takeCardButton() const { return m_pTakeCardBtn_.get(); }

    // The prices from the panel's row; a kind without a row leaves the
    // labels as laid out.
    void loadUI();
    // The free draw's state: the button enabled when today has no free draw
    // yet, otherwise the count-down shown and ticking.
    void reLoadTimer();
    void Timer(float dt);

    void on_select_click(lumen::Ref* sender, unsigned event);
    void on_takeTenCard_click(lumen::Ref* sender, unsigned event);
    void on_free_click(lumen::Ref* sender, unsigned event);

    void onEnter() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~AwardCardNode() override;

private:
    // Posts the notification with the panel, once until enabled again.
    void post(const char* notification);

    lumen::RefPtr<lumen::Label> sell_value_ttf_;
    lumen::RefPtr<lumen::Label> m_pTenLable_;
    lumen::RefPtr<lumen::Label> m_pFreeTime_;
    lumen::RefPtr<lumen::Button> m_pFreeBtn_;
    lumen::RefPtr<lumen::Button> m_pTakeCardBtn_;
    int count_down_ = 0;
    E_NodeType node_type_ = E_NodeType_Friend;
    bool take_card_enable_ = true;
};
LAYOUT_LOADER(AwardCardNode)
LAYOUT_REGISTER(AwardCardNode, "award_card_node_1", "AwardCardNode", createCCBNodeAndAnmitionmanage)
LAYOUT_REGISTER(AwardCardNode, "award_card_node_2", "AwardCardNode", createCCBNodeAndAnmitionmanage)
