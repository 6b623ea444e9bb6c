#pragma once
// The login-award page: one of the two login chains (continuous logins,
// type 4, or days logged in altogether, type 101) with its current task's
// awards, its description and the claim button, which opens once the day
// count reaches the task's requirement; below, the next 29 tasks of the
// chain (wrapping to its head), the next one on top. Two tabs switch the
// chain; a claim shows the awards in the reward popup and asks for the
// tasks again.
#include <string>

#include "LayoutListScreen.h"
#include "Logic/TaskLogic.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

class task_awardObject;

class TaskContinueLoginLayer : public LayoutListScreen<TaskContinueLoginLayer> {
public:
    static constexpr const char* kFile = "TaskContinueLoginLayer";
    // The two chains: continuous logins, and days logged in altogether.
    static constexpr int kContinuousChain = 4;
    static constexpr int kCumulativeChain = 101;
    static constexpr float kCellWidth = 310.5f;
    static constexpr float kCellHeight = 70.0f;
    static constexpr int kAwardSlots = 4;
    // The rows listed after the current task.
    static constexpr int kListedTasks = 29;
    // The award icon in its holder.
    static constexpr int kAwardIconTag = 29292;
    // The icon's width against its holder's.
    static constexpr float kAwardIconScale = 0.6f;
    // Where the page stands on the in-game root, and the claim's reward
    // popup over it.
    static constexpr int kPageZ = 1;
    static constexpr int kRewardZ = 4;
    // The sheets of the award icons and frames, held while the page is on
    // the stage; the item icons' texture is let go with them.
    static constexpr const char* kCardSheet = "ui_kapai.plist";
    static constexpr const char* kIconSheet = "icon_item.plist";
    static constexpr const char* kCommonSheet = "ui_yongyong.plist";
    static constexpr const char* kBattleSheet = "zhandou.plist";
    static constexpr const char* kIconTexture = "icon_item.png";

    LAYOUT_CREATE(TaskContinueLoginLayer)
    bool init() override;

    // The chain shown: 4 or 101 (any other value is ignored); the page is
    // redrawn from the chains the task logic holds.
    void set_task_type(int type);
    int get_task_type() const { return task_type_; }
    // The chain's log and its task count at the last redraw (null and 0
    // before the task logic had one).
    task_log_pObject* get_task_log() const { return task_log_.get(); }
    int get_day_count() const { return day_count_; }

    // The rows listed (TaskContinueLoginCellInfo), the next task last.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }

    // Redraws the page from the chain's log in the task logic; without one
    // the page stays as it is.
    void upload_value();

    // Puts the icon of a task award in `holder` (replacing the one there)
    // and its name in `label`, and shows both; an award of no kind or of an
    // unknown item or card leaves both hidden.
    static void upload_icon(lumen::Node* holder, lumen::Label* label, task_awardObject* award);
    // Hides the holders and their labels, then fills them with the first
    // awards (task_awardObject) of the list.
    static void upload_awards(const lumen::RefPtr<lumen::Node> (&holders)[kAwardSlots],
                              const lumen::RefPtr<lumen::Label> (&labels)[kAwardSlots], lumen::Array* awards);
    // A text of the string table with the number in place of its first
    // "%d"; every other "%" is shown as it stands.
    static std::string dayText(int text_id, int number);

    void on_get_award(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_continue_click(lumen::Ref* sender, unsigned event);
    void on_login_click(lumen::Ref* sender, unsigned event);

    void on_query_task_done(lumen::Ref* object);
    // The claim went through (object: the boxed id of the task awarded).
    void on_action_get_task_award_done(lumen::Ref* object);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~TaskContinueLoginLayer() override;

private:
    // The rows after `current`: its next task, and on, back at the chain's
    // head after its last.
    lumen::Array* rowsAfter(taskObject* current) const;

    int task_type_ = 0;
    lumen::RefPtr<task_log_pObject> task_log_;
    int day_count_ = 0;
    bool sheets_loaded_ = false;

    lumen::RefPtr<lumen::Node> table_node_;
    lumen::RefPtr<lumen::Node> _node_[kAwardSlots];
    lumen::RefPtr<lumen::Label> _item_labal_[kAwardSlots];
    lumen::RefPtr<lumen::Label> _label_desc_;
    lumen::RefPtr<lumen::Button> _btn_get_award_;
};
LAYOUT_LOADER(TaskContinueLoginLayer)
LAYOUT_REGISTER(TaskContinueLoginLayer, "TaskContinueLoginLayer", "TaskContinueLoginLayer",
                createCCBNodeAndAnmitionmanage)
