/*
 * Asks the task logic for the task list on entering; each answer comes back as a notification, is
 * stripped of the login chains, sorted and drawn as one TaskCell row per chain. A finished claim
 * opens the award popup, and the popup's closing sends the queries again, so the rows are renewed
 * by the same path. The observers and the sheet hold belong to the time between onEnter and
 * onExit.
 */
#include "GameScene/CenterLayer/TaskLayer.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/TaskCell.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"

namespace {

// Read both by observeAll and by stopObservingAll, so an entry added here is also dropped on
// leaving.
const ObservedNotification kObserved[] = {
    {QUERY_TASK_DONE, notification_selector(TaskLayer::upload_value)},
    {ACTION_GET_TASK_AWARD_DONE, notification_selector(TaskLayer::showRewardLayer)},
    {DropShowViewLayer_Done_Click, notification_selector(TaskLayer::updataTaskList)},
};

// The login chains, shown on the continuous-login screen instead.
bool isLoginChain(int type) { return type == EM_TASK_TYPE_DAY_LOGIN || type == EM_TASK_TYPE_LOGIN_TOTAL; }

}  // namespace

TaskLayer::~TaskLayer() = default;

bool TaskLayer::init() {
    if (!LayoutListScreen::init()) return false;
    setListArray(lumen::Array::create());
    return true;
}

lumen::Node* TaskLayer::createListRow() {
    return TaskCell::createCCBNodeAndAnmitionmanage(TaskCell::kFile, TaskCell::kFile);
}

void TaskLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<TaskCell*>(node);
    if (row == nullptr) return;
    row->set_role_object(lumen::as<task_log_pObject>(element));
    row->upload_value();
}

// The logic's own array is in place only until sort() swaps in a new one; sort() reads it and does
// not reorder it.
void TaskLayer::upload_value(lumen::Ref*) {
    set_table_list(TaskLogic::share()->get_task_list());
    sort();
    reloadList();
}

void TaskLayer::sort() {
    lumen::Array* chains = get_table_list();
    if (chains == nullptr) return;
    lumen::Array* unreached = lumen::Array::create();
    lumen::Array* reached = lumen::Array::create();
    // A chain without a current task config is left out, as it has no requirement to compare with.
    // With a requirement of 5, a count of 4 is unreached and a count of 5 is reached.
    for (lumen::Ref* item : *chains) {
        auto* chain = lumen::as<task_log_pObject>(item);
        if (chain == nullptr || isLoginChain(chain->get_task_type())) continue;
        taskObject* task = chain->get_task_config();
        if (task == nullptr) continue;
        (chain->get_task_count() < task->gettask_req_object_id() ? unreached : reached)->append(chain);
    }
    // Reached A, unreached B, reached C and unreached D come out as B, D, A, C.
    for (lumen::Ref* chain : *reached) unreached->append(chain);
    set_table_list(unreached);
}

// The object is the boxed id of the task awarded, from which the awards are looked up.
void TaskLayer::showRewardLayer(lumen::Ref* object) {
    auto* task = lumen::as<lumen::Integer>(object);
    LM_GUARD(task != nullptr);
    TaskCell::showAwards(TaskLogic::share()->get_task_award_config(task->value()));
}

void TaskLayer::updataTaskList(lumen::Ref*) {
    TaskLogic* tasks = TaskLogic::share();
    tasks->query_task_list();
    tasks->query_task_completed_count();
}

void TaskLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer"), kHomeZ);
}

bool TaskLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

lumen::SEL_Control TaskLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", TaskLayer::on_back_click);
    return nullptr;
}

void TaskLayer::onEnter() {
    LayoutListScreen::onEnter();
    observeAll(this, kObserved);
    // Held once while the page is on the stage: another screen's own hold
    // of the sheet survives this page.
    if (!sheet_loaded_) sheet_loaded_ = lumen::Engine::current()->frames().loadSheet(kSheet);
    // Asked for after the observers are in place, so an answer posted at once still reaches
    // upload_value.
    TaskLogic::share()->query_task_list();
}

void TaskLayer::onExit() {
    // Without an engine there is neither a notification centre nor a frame cache to go through,
    // and only the base class's exit runs.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        stopObservingAll(this, kObserved);
        // Gives back only a hold this page took itself.
        if (sheet_loaded_) engine->frames().unloadSheet(kSheet);
        sheet_loaded_ = false;
    }
    LayoutListScreen::onExit();
}
