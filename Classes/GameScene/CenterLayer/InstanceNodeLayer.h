#pragma once
#include "LeastPopup.h"

// The popup of one instance section: its three difficulties with their
// rewards, battle and ten-times buttons and the drop preview. The chapter
// list and the story map open it with tag 10000. Its least form: the
// popup's layout with what its openers set before adding it.
class InstanceNodeLayer : public LeastPopup<InstanceNodeLayer> {
public:
    LAYOUT_CREATE(InstanceNodeLayer)

    int get_chapter_id() const { return chapter_id_; }
    void set_chapter_id(int chapter_id) { chapter_id_ = chapter_id; }
    int get_section_id() const { return section_id_; }
    void set_section_id(int section_id) { section_id_ = section_id; }
    // The highest difficulty passed in the section, 0 to 3.
    int getCompleteLevel() const { return complete_level_; }
    void setCompleteLevel(int level) { complete_level_ = level; }
    void setTenBtnVisiable(bool visible) { ten_visible_ = visible; }
    bool tenBtnVisible() const { return ten_visible_; }
    void setActivityCountVisiable(bool visible) { count_visible_ = visible; }
    bool activityCountVisible() const { return count_visible_; }

protected:
    ~InstanceNodeLayer() override;

private:
    int chapter_id_ = 0;
    int section_id_ = 0;
    int complete_level_ = 0;
    bool ten_visible_ = true;
    bool count_visible_ = false;
};
LAYOUT_LOADER(InstanceNodeLayer)
LAYOUT_REGISTER(InstanceNodeLayer, "InstanceNodeLayer", "InstanceNodeLayer", createCCBNodeAndAnmitionmanage)
