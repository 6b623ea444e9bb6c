#pragma once
// The viewer's skill tab: a card type's four skills at level 1, and the
// detail of one of them at levels 1 and 2, all from the tables. The upgrade
// button does nothing here; the card-type viewer only shows.
#include <array>
#include <string>

#include "GameScene/CenterLayer/CardSkillMembers.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class card_skill_typeObject;

class NewViewSkillLayer : public LayoutNode<NewViewSkillLayer, lumen::Layer> {
public:
    static constexpr int kSkills = 4;

    LAYOUT_CREATE(NewViewSkillLayer)

    virtual int get_card_type() const { return card_type_; }
    virtual void set_card_type(int type) { card_type_ = type; }

    // Draws the four skills, then the detail of skill 1; a type with no row
    // leaves the tab as laid out.
    void upload_value();
    // The detail of skill 1 to 4 (any other number counts as 1).
    void upload_value_select_skill(int skill);

    void on_skill_1_click(lumen::Ref* sender, unsigned event);
    void on_skill_2_click(lumen::Ref* sender, unsigned event);
    void on_skill_3_click(lumen::Ref* sender, unsigned event);
    void on_skill_4_click(lumen::Ref* sender, unsigned event);
    void on_upgared_skill_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~NewViewSkillLayer() override;

private:
    using Slot = CardSkillMembers::Slot;
    using Panel = CardSkillMembers::Panel;
    void drawSlot(Slot& slot, card_skill_typeObject* skill, bool hideWithoutRow);
    // A panel shows one level's texts, with the icon of the skill's first level.
    void drawPanel(Panel& panel, card_skill_typeObject* level, card_skill_typeObject* iconRow);

    int card_type_ = 0;
    CardSkillMembers members_;
};
LAYOUT_LOADER(NewViewSkillLayer)
LAYOUT_REGISTER(NewViewSkillLayer, "NewViewSkillLayer", "NewViewSkillLayer", createCCBNodeAndAnmitionmanage)
