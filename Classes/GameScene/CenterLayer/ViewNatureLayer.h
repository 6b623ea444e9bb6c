#pragma once
// An earlier nature tab of a card type, which no screen opens any more: the
// card's portrait, name and level-1 figures with the level-1 gains of the
// hp, attack, defence and speed natures, and one nature's levels 1 and 2
// with what level 1 costs, chosen by its six buttons. Its upgrade button
// does nothing. It hides itself once its "out" timeline ends.
#include <array>
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class TeamCard;

class ViewNatureLayer : public LayoutNode<ViewNatureLayer, lumen::Layer> {
public:
    static constexpr int kNatures = 6;
    static constexpr float kPortraitScale = 0.8f;

    LAYOUT_CREATE(ViewNatureLayer)

    virtual int get_card_type() const { return card_type_; }
    virtual void set_card_type(int type) { card_type_ = type; }

    // Draws the card type and nature 1; a type with no row leaves the tab
    // as laid out.
    void upload_value();
    // Nature 1 to 6 on the nature panel; another number changes nothing.
    void show_nature(int nature);

    void on_select_nature1_click(lumen::Ref* sender, unsigned event);
    void on_select_nature2_click(lumen::Ref* sender, unsigned event);
    void on_select_nature3_click(lumen::Ref* sender, unsigned event);
    void on_select_nature4_click(lumen::Ref* sender, unsigned event);
    void on_select_nature5_click(lumen::Ref* sender, unsigned event);
    void on_select_nature6_click(lumen::Ref* sender, unsigned event);
    void on_upgard_nature_click(lumen::Ref* sender, unsigned event);

    TeamCard* portrait() const { return portrait_; }

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onTimelineDone(const std::string& name) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~ViewNatureLayer() override;

private:
    int card_type_ = 0;
    TeamCard* portrait_ = nullptr;  // a child of team_card_node_
    lumen::RefPtr<lumen::Node> team_card_node_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> hp_ttf_;
    lumen::RefPtr<lumen::Label> att_ttf_;
    lumen::RefPtr<lumen::Label> def_ttf_;
    lumen::RefPtr<lumen::Label> speed_ttf_;
    lumen::RefPtr<lumen::Label> hp_add_ttf_;
    lumen::RefPtr<lumen::Label> att_add_ttf_;
    lumen::RefPtr<lumen::Label> def_add_ttf_;
    lumen::RefPtr<lumen::Label> speed_add_ttf_;
    lumen::RefPtr<lumen::Sprite> natrue_icon_sprite_;
    lumen::RefPtr<lumen::Sprite> natrue_icon_font_sprite_;
    lumen::RefPtr<lumen::Label> nature_level_ttf_;
    lumen::RefPtr<lumen::Label> next_nature_level_ttf_;
    lumen::RefPtr<lumen::Label> natrue_value_ttf_;
    lumen::RefPtr<lumen::Label> next_natrue_value_ttf_;
    lumen::RefPtr<lumen::Label> req_gold_ttf_;
    lumen::RefPtr<lumen::Label> req_stone_ttf_;
    lumen::RefPtr<lumen::Label> req_level_ttf_;
};
LAYOUT_LOADER(ViewNatureLayer)
LAYOUT_REGISTER(ViewNatureLayer, "ViewNatureLayer", "ViewNatureLayer", createCCBNodeAndAnmitionmanage)
