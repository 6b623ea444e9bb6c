#pragma once
// The viewer of a card type, independent of any owned card: its large
// picture and three tabs (natures, skills, unions), all drawn from the
// tables once the viewer has entered the stage. The handbook and a card
// reward icon's tip open it; its back button removes it.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/NewViewNatureLayer.h"
#include "GameScene/CenterLayer/NewViewSkillLayer.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "GameScene/CenterLayer/ViewUnionLayer.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class CardViewInfoLayer : public LayoutNode<CardViewInfoLayer, BanPenetrateTouchLayer> {
public:
    // The tabs, as `changeView` takes them.
    enum Tab { kNatureTab = 1, kSkillTab = 2, kUnionTab = 3 };

    LAYOUT_CREATE(CardViewInfoLayer)

    virtual int get_card_type() const { return card_type_; }
    virtual void set_card_type(int type) { card_type_ = type; }
    virtual int get_view_idx() const { return view_idx_; }
    virtual void set_view_idx(int idx) { view_idx_ = idx; }

    // Shows one tab and hides the other two; any other number changes nothing.
    void changeView(int tab);

    void on_nature_click(lumen::Ref* sender, unsigned event);
    void on_skill_click(lumen::Ref* sender, unsigned event);
    void on_union_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    ViewCard* bigCard() const { return view_card_.get(); }
    NewViewNatureLayer* natureTab() const { return nature_tab_.get(); }
    NewViewSkillLayer* skillTab() const { return skill_tab_.get(); }
    ViewUnionLayer* unionTab() const { return union_tab_.get(); }

    void onEnterDone() override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~CardViewInfoLayer() override;

private:
    int card_type_ = 0;
    int view_idx_ = 0;
    lumen::RefPtr<lumen::Layer> m_pLayer_;
    lumen::RefPtr<lumen::Node> team_card_node_;
    lumen::RefPtr<ViewCard> view_card_;
    lumen::RefPtr<NewViewNatureLayer> nature_tab_;
    lumen::RefPtr<NewViewSkillLayer> skill_tab_;
    lumen::RefPtr<ViewUnionLayer> union_tab_;
};
LAYOUT_LOADER(CardViewInfoLayer)
LAYOUT_REGISTER(CardViewInfoLayer, "CardViewInfoLayer", "CardViewInfoLayer", createCCBNodeAndAnmitionmanage)
