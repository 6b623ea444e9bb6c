#pragma once
// The viewer's nature tab: a card type's level-1 figures, its six natures at
// level 1 and the names of its class's unions, all from the tables. The six
// nature buttons do nothing here; the card-type viewer only shows.
#include <array>
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class NewViewNatureLayer : public LayoutNode<NewViewNatureLayer, lumen::Layer> {
public:
    static constexpr int kNatures = 6;
    static constexpr int kUnions = 4;

    LAYOUT_CREATE(NewViewNatureLayer)

    virtual int get_card_type() const { return card_type_; }
    virtual void set_card_type(int type) { card_type_ = type; }

    // Draws the card type; a type with no row leaves the tab as laid out.
    void upload_value();

    void on_select_nature_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~NewViewNatureLayer() override;

private:
    int card_type_ = 0;
    lumen::RefPtr<lumen::Label> lvl_ttf_;
    lumen::RefPtr<lumen::Label> hp_ttf_;
    lumen::RefPtr<lumen::Label> att_ttf_;
    lumen::RefPtr<lumen::Label> def_ttf_;
    lumen::RefPtr<lumen::Label> speed_ttf_;
    lumen::RefPtr<lumen::Label> ts_ttf_;
    lumen::RefPtr<lumen::Node> team_card_node_;
    std::array<lumen::RefPtr<lumen::Sprite>, kNatures> nature_icon_;
    std::array<lumen::RefPtr<lumen::Label>, kNatures> nature_ttf_;
    std::array<lumen::RefPtr<lumen::Label>, kUnions> m_pSkillLabel_;
};
LAYOUT_LOADER(NewViewNatureLayer)
LAYOUT_REGISTER(NewViewNatureLayer, "NewViewNatureLayer", "NewViewNatureLayer", createCCBNodeAndAnmitionmanage)
