/*
 * Draws one upcoming task of the login-award page from its cell info: dayOf turns the task into a
 * day text, and the page's own upload_awards fills the icons and names. The cell takes its own
 * hold on the icon sheets when it enters and gives it back when it exits.
 */
#include "GameScene/CenterLayer/TaskContinueLoginCell.h"

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/TaskContinueLoginLayer.h"
#include "Logic/TaskLogic.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kTomorrowText = 200076;  // the continuous chain's next task
constexpr int kDayText = 200077;       // "... %d ..." of a later day
// The cumulative chain starts again at its head after 30 days: a row past
// the wrap lies 30 days further on.
constexpr int kCumulativeChainDays = 30;

const char* const kSheets[] = {TaskContinueLoginLayer::kIconSheet, TaskContinueLoginLayer::kCardSheet};

// upload_awards takes its node and label arrays by reference with a fixed length, so the cell's
// arrays must have exactly the page's size.
static_assert(TaskContinueLoginCell::kAwardSlots == TaskContinueLoginLayer::kAwardSlots,
              "a row shows as many awards as the page");

// The day a row's task is reached on.
std::string dayOf(const TaskContinueLoginCellInfo& info, taskObject& task) {
    if (task.gettask_task_type() == TaskContinueLoginLayer::kCumulativeChain) {
        int day = task.gettask_req_object_id();
        // A requirement below the current one means the list has passed the end of the chain. With
        // the current task at day 28, a row requiring 3 shows day 33, while one requiring 30 keeps
        // 30.
        if (day < info.get_current_req()) day += kCumulativeChainDays;
        return TaskContinueLoginLayer::dayText(kDayText, day);
    }
    // The continuous chain counts from the current task: offset 1 has a fixed text without a
    // number, and offset 2 reads as day 3.
    if (info.get_offset() == 1) return StringConfig::shareConfig()->getString(kTomorrowText);
    return TaskContinueLoginLayer::dayText(kDayText, info.get_offset() + 1);
}

}  // namespace

TaskContinueLoginCell::~TaskContinueLoginCell() = default;

void TaskContinueLoginCell::upload_value() {
    taskObject* task = cell_info_ ? cell_info_->get_task() : nullptr;
    if (task != nullptr && _label_day_) _label_day_->setString(dayOf(*cell_info_, *task));
    // Called even without a task: the null list hides the awards left over from the row this cell
    // showed before.
    TaskContinueLoginLayer::upload_awards(
        _node_, _item_labal_,
        task != nullptr ? TaskLogic::share()->get_task_award_config(task->gettask_id()) : nullptr);
}

void TaskContinueLoginCell::onEnter() {
    LayoutNode::onEnter();
    // The flag pairs each load with one unload, however often the cell enters and leaves.
    if (!sheets_loaded_) {
        lumen::FrameCache& frames = lumen::Engine::current()->frames();
        for (const char* sheet : kSheets) frames.loadSheet(sheet);
        sheets_loaded_ = true;
    }
}

void TaskContinueLoginCell::onExit() {
    LayoutNode::onExit();
    lumen::Engine* engine = lumen::Engine::current();
    // The sheets can only be given back while the engine still exists.
    if (engine != nullptr && sheets_loaded_) {
        for (const char* sheet : kSheets) engine->frames().unloadSheet(sheet);
        sheets_loaded_ = false;
    }
}

bool TaskContinueLoginCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("_label_day", lumen::Label, _label_day_);
    LAYOUT_MEMBER("_item_labal_1", lumen::Label, _item_labal_[0]);
    LAYOUT_MEMBER("_item_labal_2", lumen::Label, _item_labal_[1]);
    LAYOUT_MEMBER("_item_labal_3", lumen::Label, _item_labal_[2]);
    LAYOUT_MEMBER("_item_labal_4", lumen::Label, _item_labal_[3]);
    LAYOUT_MEMBER("_node_1", lumen::Node, _node_[0]);
    LAYOUT_MEMBER("_node_2", lumen::Node, _node_[1]);
    LAYOUT_MEMBER("_node_3", lumen::Node, _node_[2]);
    LAYOUT_MEMBER("_node_4", lumen::Node, _node_[3]);
    return true;
}
