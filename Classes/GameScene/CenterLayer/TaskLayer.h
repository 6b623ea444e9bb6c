#pragma once
// The task page, which the bottom bar's reward button opens: one row per
// task chain at its current task (the login chains have their own screen),
// the unfinished ones at the bottom and the reached ones above them. The
// list is asked for on entering and again whenever a reward popup closes.
#include <string>

#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"

class TaskLayer : public LayoutListScreen<TaskLayer> {
public:
    static constexpr const char* kFile = "TaskLayer";
    static constexpr float kCellWidth = 312.5f;
    static constexpr float kCellHeight = 77.5f;
    // The award buttons' backgrounds and the task icons, held while the
    // page is on the stage.
    static constexpr const char* kSheet = "ui_renwu.plist";
    static constexpr int kHomeZ = 1;

    LAYOUT_CREATE(TaskLayer)
    bool init() override;

    // The chains shown (task_log_pObject), cell i showing chain i.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }

    // The task list arrived: its chains sorted into the table.
    void upload_value(lumen::Ref* object);
    // Leaves out the login chains and puts the unreached chains before the
    // reached ones, each group in list order.
    void sort();
    // A claim went through: the awards of the task just awarded.
    void showRewardLayer(lumen::Ref* object);
    // A reward popup closed: the list and the bottom bar's count again.
    void updataTaskList(lumen::Ref* object);

    void on_back_click(lumen::Ref* sender, unsigned event);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~TaskLayer() override;

private:
    bool sheet_loaded_ = false;
    lumen::RefPtr<lumen::Node> table_node_;
};
LAYOUT_LOADER(TaskLayer)
LAYOUT_REGISTER(TaskLayer, "TaskLayer", "TaskLayer", createCCBNodeAndAnmitionmanage)
