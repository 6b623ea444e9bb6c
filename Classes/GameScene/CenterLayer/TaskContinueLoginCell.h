#pragma once
// A row of the login-award page's list: the day the row's task is reached
// on and up to four of its awards, each with its name.
#include <string>

#include "GameScene/CenterLayer/TaskContinueLoginCellInfo.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

class TaskContinueLoginCell : public LayoutNode<TaskContinueLoginCell, lumen::Node> {
public:
    static constexpr int kAwardSlots = 4;

    LAYOUT_CREATE(TaskContinueLoginCell)

    // The row shown. The cell keeps it: the page replaces its list on every
    // refresh while the table still shows the old rows.
    virtual TaskContinueLoginCellInfo* get_cell_info() const { return cell_info_.get(); }
    virtual void set_cell_info(TaskContinueLoginCellInfo* info) { cell_info_ = info; }

    // Draws the row: the awards hidden, then, with a row and its task, the
    // day and the awards of the task.
    void upload_value();

    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~TaskContinueLoginCell() override;

private:
    lumen::RefPtr<TaskContinueLoginCellInfo> cell_info_;
    lumen::RefPtr<lumen::Label> _label_day_;
    lumen::RefPtr<lumen::Label> _item_labal_[kAwardSlots];
    lumen::RefPtr<lumen::Node> _node_[kAwardSlots];
    bool sheets_loaded_ = false;
};
LAYOUT_LOADER(TaskContinueLoginCell)
LAYOUT_REGISTER(TaskContinueLoginCell, "TaskContinueLoginCell", "TaskContinueLoginCell", createCCBNodeAndAnmitionmanage)
