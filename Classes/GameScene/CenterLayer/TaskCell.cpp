/*
 * Shows the current task of one chain and handles its award button. upload_value compares the
 * chain's count with the task's requirement and stores the outcome in reached_, which picks the
 * button's picture and later decides whether a click claims the award or opens a preview. The row
 * has to be drawn again after its chain changes, because a click relies on the stored outcome.
 */
#include "GameScene/CenterLayer/TaskCell.h"

#include "GameLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/TaskLogic.h"
#include "Util/NodexUtil.h"
#include "Util/TextFormat.h"
#include "engine/scene/NinePatch.h"

TaskCell::~TaskCell() = default;

void TaskCell::upload_value() {
    taskObject* task = role_object_ ? role_object_->get_task_config() : nullptr;
    LM_GUARD(task != nullptr);
    if (m_pSprite_) NodexUtil::replaceSpriteFrame(m_pSprite_.get(), task->gettask_task_icon() + ".png");
    if (m_pName_) m_pName_->setString(role_object_->get_task_name());
    if (m_pTarget_) m_pTarget_->setString(role_object_->get_task_desc());
    const int count = role_object_->get_task_count();
    // This field serves as the amount to reach. A count of 3 against 5 reads "3/5" and stays
    // unreached, while 5 or more is reached.
    const int wanted = task->gettask_req_object_id();
    if (m_pProcess_) m_pProcess_->setString(TextFormat::fill("%d/%d", {count, wanted}));
    reached_ = count >= wanted;
    showButtonFrame(reached_ ? kReachedFrame : kUnreachedFrame);
}

void TaskCell::showButtonFrame(const char* frame) {
    if (!m_pButton_) return;
    // Both states get the same picture, each from a patch of its own, so pressing the button
    // doesn't bring back another background.
    m_pButton_->setBackground(lumen::Button::State::Normal, lumen::NinePatch::createWithFrameName(frame));
    m_pButton_->setBackground(lumen::Button::State::Highlighted, lumen::NinePatch::createWithFrameName(frame));
}

void TaskCell::on_checkBtn_click(lumen::Ref*, unsigned) {
    taskObject* task = role_object_ ? role_object_->get_task_config() : nullptr;
    LM_GUARD(task != nullptr);
    if (reached_) {
        // The claim names the chain's type, not the single task.
        TaskLogic::share()->action_task_award(task->gettask_task_type());
        return;
    }
    // Unfinished: only a look at what the task gives.
    showAwards(role_object_->get_task_award_config());
}

// Static, so a caller without a cell can open the same popup.
void TaskCell::showAwards(lumen::Array* awards) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    DropShowViewLayer* popup =
        DropShowViewLayer::createCCBNodeAndAnmitionmanage("DropShowViewLayer", "DropShowViewLayer");
    LM_GUARD(popup != nullptr);
    popup->set_task_award_list(awards);
    game->addChild(popup, kAwardZ);
}

bool TaskCell::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pSprite", lumen::Sprite, m_pSprite_);
    LAYOUT_MEMBER("m_pButton", lumen::Button, m_pButton_);
    LAYOUT_MEMBER("m_pName", lumen::Label, m_pName_);
    LAYOUT_MEMBER("m_pProcess", lumen::Label, m_pProcess_);
    LAYOUT_MEMBER("m_pTarget", lumen::Label, m_pTarget_);
    return true;
}

lumen::SEL_Control TaskCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_checkBtn_click", TaskCell::on_checkBtn_click);
    return nullptr;
}
