#pragma once
// One row of the union-skill strip: a role skill's icon, name and level, and
// whether it is the skill the role uses. It never acts itself: its two
// buttons post "ON_SELECT_CLICK" (use this skill) and "ON_SHOW_CLICK" (show
// it in the page's panel) with the row as the object.
#include <string>

#include "LayoutNode.h"
#include "PoCpp/role_skill_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class UnionSkillCell : public LayoutNode<UnionSkillCell, lumen::Node> {
public:
    static constexpr const char* kFile = "UnionSkillCell";
    // The mark of the skill in use, and of the others.
    static constexpr const char* kInUseFrame = "ui_info_yizhuangbei.png";
    static constexpr const char* kNotInUseFrame = "ui_info_zhuangbei.png";

    LAYOUT_CREATE(UnionSkillCell)

    virtual role_skill_pObject* get_role_skill() const { return role_skill_.get(); }
    virtual void set_role_skill(role_skill_pObject* skill) { role_skill_ = skill; }
    // The row's position in the page's list; -1 until the page sets it.
    virtual int get_select_idx() const { return select_idx_; }
    virtual void set_select_idx(int index) { select_idx_ = index; }

    // Draws the row from its skill; a skill type without its skill row
    // leaves the name empty and hides the icon and the mark.
    void upload_value();

    // What the row and the page's panel both show of a skill row: its
    // icon frame ("uskill_icon_%.2d.png" of its id) and its name text; ""
    // for no row.
    static std::string iconFrame(const role_skillObject* row);
    static std::string nameText(const role_skillObject* row);
    // Whether the skill row is the one the role uses.
    static bool inUse(const role_skillObject* row);

    void on_select_click(lumen::Ref* sender, unsigned event);
    void on_show_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~UnionSkillCell() override;

private:
    lumen::RefPtr<role_skill_pObject> role_skill_;
    int select_idx_ = -1;

    lumen::RefPtr<lumen::Sprite> uskill_icon_sprite_;
    lumen::RefPtr<lumen::Sprite> state_sprite_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> lvl_ttf_;
    lumen::RefPtr<lumen::Button> use_btn_;
};
LAYOUT_LOADER(UnionSkillCell)
LAYOUT_REGISTER(UnionSkillCell, "UnionSkillCell", "UnionSkillCell", createCCBNodeAndAnmitionmanage)
