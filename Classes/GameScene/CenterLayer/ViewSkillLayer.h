#pragma once
// An earlier skill tab of a card type, which no screen opens any more: four
// skill icons with their levels, and one skill's level-1 and level-2 panels
// with the next level's requirements. It hides itself once its "out"
// timeline ends.
#include <array>
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class ViewSkillLayer : public LayoutNode<ViewSkillLayer, lumen::Layer> {
public:
    static constexpr int kSkills = 4;

    LAYOUT_CREATE(ViewSkillLayer)

    virtual int get_card_type() const { return card_type_; }
    virtual void set_card_type(int type) { card_type_ = type; }

    // Draws the four skills and the panels of skill 1; a type with no row
    // leaves the tab as laid out.
    void upload_value();
    // The panels of skill 1 to 4 (any other number counts as 1).
    void show_skill(int skill);

    void on_show_skill_1_click(lumen::Ref* sender, unsigned event);
    void on_show_skill_2_click(lumen::Ref* sender, unsigned event);
    void on_show_skill_3_click(lumen::Ref* sender, unsigned event);
    void on_show_skill_4_click(lumen::Ref* sender, unsigned event);

    void onTimelineDone(const std::string& name) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~ViewSkillLayer() override;

private:
    int card_type_ = 0;
    std::array<lumen::RefPtr<lumen::Sprite>, kSkills> skill_icon_;
    std::array<lumen::RefPtr<lumen::Label>, kSkills> skill_lvl_;
    lumen::RefPtr<lumen::Sprite> curr_icon_;
    lumen::RefPtr<lumen::Label> curr_name_;
    lumen::RefPtr<lumen::Sprite> next_icon_;
    lumen::RefPtr<lumen::Label> next_lvl_;
    lumen::RefPtr<lumen::Label> req_lvl_ttf_;
    lumen::RefPtr<lumen::Label> req_gold_ttf_;
    lumen::RefPtr<lumen::Label> req_stone_ttf_;
};
LAYOUT_LOADER(ViewSkillLayer)
LAYOUT_REGISTER(ViewSkillLayer, "ViewSkillLayer", "ViewSkillLayer", createCCBNodeAndAnmitionmanage)
