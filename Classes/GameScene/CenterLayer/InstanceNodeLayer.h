#pragma once
// The popup of one instance section, fought at three difficulties (1
// normal, 2 elite, 3 hero; members and handlers prefixed pt, jy and yx):
// each difficulty's rewards, its battle button and its ten-times sweep
// button, and below them a horizontal preview of the notable drops of all
// three. Which difficulties open follows from the highest one passed in the
// section (the complete level). A toggle lets a friend's captain card join
// the fight; another button opens the formation editor.
//
// The chapter list and the story map build it with tag 10000 and set the
// chapter, section, complete level and the visibility of the ten-times
// buttons and daily counts before they add it; the preview, the lock and
// the daily counts are worked out when it enters the stage. A successful
// launch closes it; a refused one leaves it open under the alert.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutListScreen.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class battle_copy_nodeObject;

class InstanceNodeLayer : public LayoutListScreen<InstanceNodeLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "InstanceNodeLayer";
    static constexpr int kDifficulties = 3;
    static constexpr float kCellWidth = 50.0f;
    static constexpr float kCellHeight = 48.0f;
    // The formation editor's place over the popup.
    static constexpr int kEditorZ = 4;
    // The daily count's children under each difficulty picture: a title and
    // the label with the fights left today.
    static constexpr int kCountTitleTag = 1;
    static constexpr int kCountLeftTag = 2;

    LAYOUT_CREATE(InstanceNodeLayer)
    bool init() override;

    int get_chapter_id() const { return chapter_id_; }
    void set_chapter_id(int chapter_id) { chapter_id_ = chapter_id; }
    int get_section_id() const { return section_id_; }
    void set_section_id(int section_id) { section_id_ = section_id; }
    // The highest difficulty passed in the section, 0 to 3.
    int getCompleteLevel() const { return complete_level_; }
    void setCompleteLevel(int level) { complete_level_ = level; }
    // Shows or hides the three ten-times buttons.
    void setTenBtnVisiable(bool visible);
    bool tenBtnVisible() const { return ten_visible_; }
    // Shows or hides the daily counts; when shown, entering the stage asks
    // for each difficulty's fights today.
    void setActivityCountVisiable(bool visible);
    bool activityCountVisible() const { return count_visible_; }

    // The labels of a difficulty index (difficulty - 1): 1 elite, 2 hero,
    // any other value normal.
    lumen::Label* get_gold_ttf(int index) const { return group(index).gold.get(); }
    lumen::Label* get_exp_ttf(int index) const { return group(index).exp.get(); }
    lumen::Label* get_card_exp_ttf(int index) const { return group(index).card_exp.get(); }

    // The drop objects previewed (drop_objectObject), cell i showing entry i.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }
    // Whether a battle button opens the friend choice.
    bool inviteFriend() const { return invite_; }

    // The lock, the three difficulties' rewards and the drop preview.
    void upload_value();
    // Masks and buttons by the complete level; a level outside 0 to 3
    // changes nothing.
    void initStageLock();

    // A launch succeeded: the battle is shown, the popup goes.
    void process_query_in_battle(lumen::Ref* object);
    // A node's plays today arrived ({"id", "complete_count"}): the fights
    // left go to the daily count of the difficulty with that node.
    void process_query_activity_count(lumen::Ref* object);

    void on_pt_click(lumen::Ref* sender, unsigned event);
    void on_jy_click(lumen::Ref* sender, unsigned event);
    void on_yx_click(lumen::Ref* sender, unsigned event);
    void on_pt_ten_click(lumen::Ref* sender, unsigned event);
    void on_jy_ten_click(lumen::Ref* sender, unsigned event);
    void on_yx_ten_click(lumen::Ref* sender, unsigned event);
    void on_selectFriend_click(lumen::Ref* sender, unsigned event);
    void on_edit_team_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    int listRowTag() const override { return kGuideTargetTag; }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~InstanceNodeLayer() override;

private:
    // The layout members of one difficulty.
    struct Group {
        lumen::RefPtr<lumen::Sprite> picture;
        lumen::RefPtr<lumen::Label> gold;
        lumen::RefPtr<lumen::Label> exp;
        lumen::RefPtr<lumen::Label> card_exp;
        lumen::RefPtr<lumen::Button> ten;
        lumen::RefPtr<lumen::Button> battle;
    };
    const Group& group(int index) const { return groups_[index == 1 || index == 2 ? index : 0]; }
    // The node row of a difficulty of this section (null when it has none).
    battle_copy_nodeObject* nodeRow(int difficulty) const;
    // Writes a difficulty's rewards and sorts its drops into the preview
    // lists; false (and one check line) when it has no node or enemy row.
    bool showDifficulty(int difficulty, lumen::Array* const* lists);
    // Fights the difficulty: the friend choice when the toggle is on.
    void fight(int difficulty);
    void sweep(int difficulty);

    int chapter_id_ = 0;
    int section_id_ = 0;
    int complete_level_ = 0;
    bool ten_visible_ = true;
    bool count_visible_ = false;
    bool invite_ = false;
    Group groups_[kDifficulties];
    lumen::RefPtr<lumen::Sprite> select_friend_;
    lumen::RefPtr<lumen::Sprite> mask2_;
    lumen::RefPtr<lumen::Sprite> mask3_;
    lumen::RefPtr<lumen::Node> table_node_;
};
LAYOUT_LOADER(InstanceNodeLayer)
LAYOUT_REGISTER(InstanceNodeLayer, "InstanceNodeLayer", "InstanceNodeLayer", createCCBNodeAndAnmitionmanage)
