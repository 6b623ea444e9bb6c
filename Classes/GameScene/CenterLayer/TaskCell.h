#pragma once
// One task chain's row on the task page: the icon, name and description of
// the chain's current task, the progress towards it, and the award button,
// which previews the task's awards while the task is unfinished and claims
// them once it is reached.
#include <string>

#include "LayoutNode.h"
#include "PoCpp/task_log_pObject.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class TaskCell : public LayoutNode<TaskCell, lumen::Node> {
public:
    static constexpr const char* kFile = "TaskCell";
    // The award button's background: unfinished, and reached.
    static constexpr const char* kUnreachedFrame = "ui_renwu_10.png";
    static constexpr const char* kReachedFrame = "ui_renwu_11.png";
    // Where the reward popup of a task's awards goes on the in-game root.
    static constexpr int kAwardZ = 999;

    LAYOUT_CREATE(TaskCell)

    virtual task_log_pObject* get_role_object() const { return role_object_.get(); }
    virtual void set_role_object(task_log_pObject* chain) { role_object_ = chain; }
    bool is_reached() const { return reached_; }

    // Draws the chain's current task; nothing without a chain or its row.
    void upload_value();

    void on_checkBtn_click(lumen::Ref* sender, unsigned event);
    // The reward popup of task_award rows on the in-game root: the preview
    // of an unfinished task, and what a claim gave.
    static void showAwards(lumen::Array* awards);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~TaskCell() override;

private:
    void showButtonFrame(const char* frame);

    lumen::RefPtr<task_log_pObject> role_object_;
    bool reached_ = false;
    lumen::RefPtr<lumen::Sprite> m_pSprite_;
    lumen::RefPtr<lumen::Button> m_pButton_;
    lumen::RefPtr<lumen::Label> m_pName_;
    lumen::RefPtr<lumen::Label> m_pProcess_;
    lumen::RefPtr<lumen::Label> m_pTarget_;
};
LAYOUT_LOADER(TaskCell)
LAYOUT_REGISTER(TaskCell, "TaskCell", "TaskCell", createCCBNodeAndAnmitionmanage)
