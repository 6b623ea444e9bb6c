#pragma once
// The union-skill page, opened from the home page's union building: the
// role's own skills as a horizontal strip of UnionSkillCell rows, a panel
// for the selected skill (now, at the next level, and what the next level
// asks of the role) and the upgrade button. Every request goes through
// RoleLogic, which also shows the refusals; the server decides whether an
// upgrade goes through. A row's select button makes its skill the one the
// role uses at once; a refused choice is taken back when its reply comes.
//
// The strip is shown once a timeline of the page has played, where the
// layout's "table_node" stands; until then it waits hidden 10 below it.
#include <deque>
#include <string>

#include "LayoutListScreen.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class role_skill_pObject;

class UnionSkillLayer : public LayoutListScreen<UnionSkillLayer, lumen::Layer> {
public:
    static constexpr const char* kFile = "UnionSkillLayer";
    static constexpr float kCellWidth = 50;
    static constexpr float kCellHeight = 80;
    // The strip waits this far below its place until it is shown.
    static constexpr float kHiddenDrop = 10;
    // The row's tag in its cell.
    static constexpr int kRowTag = 10000;
    // The page's sheet of skill icons and in-use marks.
    static constexpr const char* kSheet = "union_skill_image.plist";

    LAYOUT_CREATE(UnionSkillLayer)
    bool init() override;

    // The role's skills as the page shows them (role_skill_pObject).
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list);
    int getSelectIndex() const { return select_index_; }
    // The strip's first cell, where the newbie guide points; null until the
    // list has arrived.
    lumen::TableViewCell* firstCell() const;

    // --- what it observes on the stage
    void on_role_skill_list(lumen::Ref* object);
    void on_show_skill(lumen::Ref* row);
    void on_select_skill(lumen::Ref* row);
    void on_set_role_skill(lumen::Ref* object);
    void on_upgrade_role_skill(lumen::Ref* object);
    // The set-skill reply, heard next to RoleLogic: a refusal takes the
    // choice back.
    void process_set_role_skill(lumen::Ref* sender, lumen::Ref* result);

    // --- the layout's buttons
    void on_upgrade_skill(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    // Redraws the panel from the selected skill; an empty list or an index
    // past its end leaves it as it is.
    void upload_value();
    // The requirement labels red where the role falls short, green where not.
    void initLabelColor(role_skill_pObject* skill);

    // --- the rows
    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;
    int listRowTag() const override { return kRowTag; }
    lumen::Point listRowPosition() const override { return lumen::Point(0, 0); }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onTimelineDone(const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~UnionSkillLayer() override;

private:
    role_skill_pObject* selectedSkill() const;
    void redraw();
    // The last level: the next level's name "<name> Lv max", "-" elsewhere.
    void showLastLevel(const std::string& name);
    // A skill type the tables lack: every text empty, the icons hidden.
    void showUnknownSkill();

    // A choice on its way to the server: the skill used before it, and the one chosen.
    struct PendingChoice {
        int previous;
        int chosen;
    };
    std::deque<PendingChoice> pending_;
    int select_index_ = 0;
    bool sheet_loaded_ = false;

    lumen::RefPtr<lumen::Sprite> curr_skill_icon_sprite_;
    lumen::RefPtr<lumen::Sprite> next_skill_icon_sprite_;
    lumen::RefPtr<lumen::Label> curr_skill_detail_ttf_;
    lumen::RefPtr<lumen::Label> curr_skill_name_ttf_;
    lumen::RefPtr<lumen::Label> next_skill_detail_ttf_;
    lumen::RefPtr<lumen::Label> next_skill_name_ttf_;
    lumen::RefPtr<lumen::Label> req_lvl_ttf_;
    lumen::RefPtr<lumen::Label> req_title_ttf_;
    lumen::RefPtr<lumen::Label> req_prestige_ttf_;
    lumen::RefPtr<lumen::Label> req_stone_ttf_;
    lumen::RefPtr<lumen::Label> req_gold_ttf_;
    lumen::RefPtr<lumen::Node> table_node_;
    lumen::RefPtr<lumen::Node> newbiegui_node_;  // bound and kept; nothing reads it
};
LAYOUT_LOADER(UnionSkillLayer)
LAYOUT_REGISTER(UnionSkillLayer, "UnionSkillLayer", "UnionSkillLayer", createCCBNodeAndAnmitionmanage)
