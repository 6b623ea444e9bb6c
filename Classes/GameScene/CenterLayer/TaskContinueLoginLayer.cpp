/*
 * Runs the login-award page, which shows one of two task chains at a time. upload_value is the
 * centre: it reads the log of the chain in task_type_, sets the claim button, the description and
 * the current awards, and rebuilds the list of following tasks. It runs on entering, on switching
 * chains and whenever a task query is answered. A claim goes to TaskLogic; its answer opens the
 * reward popup and queries the tasks again, which leads back to upload_value.
 */
#include "GameScene/CenterLayer/TaskContinueLoginLayer.h"

#include "GameData/CardConfig.h"
#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/task_awardObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/RewardOther.h"
#include "GameScene/CenterLayer/TaskContinueLoginCell.h"
#include "GameScene/CenterLayer/TaskContinueLoginCellInfo.h"
#include "GameScene/DropShowViewLayer.h"
#include "GameScene/HomePageLayer.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "Util/TextFormat.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardItem.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"

namespace {

// onEnter and onExit both go through this table, so an entry added here is registered and removed
// together.
const ObservedNotification kObserved[] = {
    {QUERY_TASK_DONE, notification_selector(TaskContinueLoginLayer::on_query_task_done)},
    {ACTION_GET_TASK_AWARD_DONE, notification_selector(TaskContinueLoginLayer::on_action_get_task_award_done)},
};

const char* const kSheets[] = {TaskContinueLoginLayer::kCardSheet, TaskContinueLoginLayer::kIconSheet,
                               TaskContinueLoginLayer::kCommonSheet, TaskContinueLoginLayer::kBattleSheet};

// Texts of the page.
constexpr int kContinuousDesc = 200078;  // the continuous chain's rule
constexpr int kCumulativeDesc = 200079;  // "... %d days ..." of the cumulative chain
constexpr int kTitleHead = 200022;       // the reward popup's title around the day count
constexpr int kTitleTail = 200023;

// Award kinds of "task_award.json".
constexpr int kAwardItem = 1;
constexpr int kAwardCard = 2;
constexpr int kAwardStone = 7;

// The counters' names by award kind (3 prestige ... 7 stone).
struct CounterName {
    int kind;
    int text;
};
// awardIcon searches this table for every kind that is neither item nor card; a kind missing here
// gets no icon.
constexpr CounterName kCounterNames[] = {{3, 200012}, {4, 200013}, {5, 200010}, {6, 200009}, {kAwardStone, 200011}};

std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

// An item or card icon that lets touches through to the list, without its
// count.
template <class Icon>
lumen::Node* passThroughIcon(const char* file, void (Icon::*setId)(int), int id) {
    // The setter comes in as a member pointer, which lets one template serve both icon classes
    // although their setters have different names. The file name doubles as the class name.
    Icon* icon = Icon::createCCBNodeAndAnmitionmanage(file, file);
    if (icon == nullptr) return nullptr;
    (icon->*setId)(id);
    icon->showCount(false);
    icon->setSwallow(false);
    return icon;
}

// The icon of an award with its name; null for an award of no kind, or of
// an item or card that no table row names.
lumen::Node* awardIcon(task_awardObject* award, std::string& name) {
    // Items and cards are looked up first, as their picture and name depend on a table row. The
    // other kinds need only their entry in kCounterNames.
    const int kind = award->gettask_award_award_type();
    const int object = award->gettask_award_object_type();
    if (kind == kAwardItem) {
        item_typeObject* row = LoadConfig::load_item_config(object);
        if (row == nullptr) return nullptr;
        name = text(row->getitem_type_name());
        return passThroughIcon("RewardItem", &RewardItem::set_item_id, row->getitem_type_id());
    }
    if (kind == kAwardCard) {
        card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(object);
        if (row == nullptr) return nullptr;
        name = text(row->getcard_type_card_name());
        return passThroughIcon("RewardCard", &RewardCard::set_card_id, row->getcard_type_id());
    }
    for (const CounterName& counter : kCounterNames) {
        if (counter.kind != kind) continue;
        RewardOther* icon = RewardOther::createCCBNodeAndAnmitionmanage("RewardOther", "RewardOther");
        if (icon == nullptr) return nullptr;
        // Set along with the kind and amount, since RewardOther is shared by several sorts of
        // reward.
        icon->setRewardType(kRewardTypeTask);
        icon->set_type(kind);
        icon->set_count(award->gettask_award_object_count());
        // Stone is named alone; the others with their amount.
        name = kind == kAwardStone
                   ? text(counter.text)
                   : TextFormat::fill("%s:%d", {text(counter.text), award->gettask_award_object_count()});
        return icon;
    }
    return nullptr;
}

// Layout nodes may be unbound, so a null node is simply passed over.
void show(lumen::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

TaskContinueLoginLayer::~TaskContinueLoginLayer() = default;

bool TaskContinueLoginLayer::init() {
    if (!LayoutListScreen::init()) return false;
    setListArray(lumen::Array::create());
    return true;
}

std::string TaskContinueLoginLayer::dayText(int text_id, int number) {
    // The text may come from a downloaded table: it is never a format.
    return TextFormat::fillFirstNumber(text(text_id), number);
}

// An unknown type is ignored and the page stays on its present chain. A known one redraws at once
// from the log already held by TaskLogic, without a new query.
void TaskContinueLoginLayer::set_task_type(int type) {
    if (type != kContinuousChain && type != kCumulativeChain) return;
    task_type_ = type;
    upload_value();
}

void TaskContinueLoginLayer::upload_value() {
    // Without a log for the chain nothing on the page changes.
    task_log_pObject* log = TaskLogic::share()->get_task_by_type(static_cast<EM_TASK_TYPE>(task_type_));
    if (log == nullptr) return;
    task_log_ = log;
    // Kept for the popup title, which is built later in on_action_get_task_award_done.
    day_count_ = log->get_task_count();
    // Button and awards are reset before the task lookup, so a chain with no current task leaves
    // neither a claimable button nor the awards of the chain shown before.
    if (_btn_get_award_) _btn_get_award_->setEnabled(false);
    upload_awards(_node_, _item_labal_, nullptr);
    TaskLogic* tasks = TaskLogic::share();
    // The log's next task is the one being worked on now, which makes it the current task of the
    // page.
    taskObject* current = tasks->get_task_config_object(log->get_next_task_id());
    if (current == nullptr) return;
    if (_label_desc_) {
        _label_desc_->setString(current->gettask_task_type() == kCumulativeChain
                                    ? dayText(kCumulativeDesc, current->gettask_req_object_id())
                                    : text(kContinuousDesc));
    }
    // The requirement is a number of days here: with 7 required, a count of 6 leaves the button
    // disabled and 7 enables it.
    if (_btn_get_award_ && day_count_ >= current->gettask_req_object_id()) _btn_get_award_->setEnabled(true);
    upload_awards(_node_, _item_labal_, tasks->get_task_award_config(log->get_next_task_id()));
    // Must precede the reload, because fillListRow reads its rows from this list.
    set_table_list(rowsAfter(current));
    reloadList();
}

lumen::Array* TaskContinueLoginLayer::rowsAfter(taskObject* current) const {
    TaskLogic* tasks = TaskLogic::share();
    auto following = [tasks](taskObject* task) {
        // An id of 0 marks the end of a chain, and the walk goes on at the first task of the same
        // type. A nonzero id with no table row yields null and ends the list early.
        const int next = task->gettask_next_task_id();
        return next != 0 ? tasks->get_task_config_object(next)
                         : tasks->get_first_task_info_by_type(task->gettask_task_type());
    };
    lumen::Array* rows = lumen::Array::create();
    taskObject* next = following(current);
    // The wrap can turn the chain into a ring, so kListedTasks is what bounds the loop. For a
    // chain A, B, C with B current, the rows are C at offset 1, A at offset 2, B at offset 3 and
    // so on; a short chain repeats its tasks.
    for (int offset = 1; next != nullptr && offset <= kListedTasks; ++offset) {
        // Each row carries the current task's requirement, not its own predecessor's, since the
        // cell detects a wrap by comparing with it.
        rows->append(TaskContinueLoginCellInfo::create(offset, next, current->gettask_req_object_id()));
        next = following(next);
    }
    return rows;
}

// Shared by the page and its list cells. Everything is hidden first and upload_icon shows again
// only what it fills, so with two awards the last two slots stay hidden. Awards beyond the fourth
// aren't shown, and a null list just clears the slots.
void TaskContinueLoginLayer::upload_awards(const lumen::RefPtr<lumen::Node> (&holders)[kAwardSlots],
                                           const lumen::RefPtr<lumen::Label> (&labels)[kAwardSlots],
                                           lumen::Array* awards) {
    for (int k = 0; k < kAwardSlots; ++k) {
        show(holders[k].get(), false);
        show(labels[k].get(), false);
    }
    for (size_t k = 0; awards != nullptr && k < awards->count() && k < kAwardSlots; ++k)
        upload_icon(holders[k].get(), labels[k].get(), dynamic_cast<task_awardObject*>(awards->at(k)));
}

void TaskContinueLoginLayer::upload_icon(lumen::Node* holder, lumen::Label* label, task_awardObject* award) {
    LM_GUARD(holder != nullptr && award != nullptr);
    // Slots are refilled on every refresh, and without this removal the new icon would be stacked
    // on the old one.
    holder->removeByTag(kAwardIconTag);
    std::string name;
    lumen::Node* icon = awardIcon(award, name);
    // The holder stays hidden when the award has no icon, and its label with it.
    if (icon == nullptr) return;
    // A holder without a width leaves the icon at its own scale.
    const float width = holder->contentSize().width;
    if (width > 0) icon->setScale(kAwardIconScale * icon->contentSize().width * icon->scaleX() / width);
    const lumen::Size size = holder->contentSize();
    // The middle of the holder in the holder's own coordinates, as the icon becomes its child.
    icon->setPosition(size.width / 2, size.height / 2);
    holder->addChild(icon, 0, kAwardIconTag);
    holder->setVisible(true);
    if (label != nullptr) {
        label->setString(name);
        label->setVisible(true);
    }
}

lumen::Node* TaskContinueLoginLayer::createListRow() {
    return TaskContinueLoginCell::createCCBNodeAndAnmitionmanage("TaskContinueLoginCell", "TaskContinueLoginCell");
}

void TaskContinueLoginLayer::fillListRow(lumen::Node* node, lumen::Ref*, size_t index) {
    // The table fills bottom-up: its last cell, on top, shows the first row.
    auto* row = dynamic_cast<TaskContinueLoginCell*>(node);
    lumen::Array* list = get_table_list();
    // The index check also keeps the subtraction below from wrapping around, as both values are
    // unsigned.
    if (row == nullptr || list == nullptr || index >= list->count()) return;
    // With six rows, cell 5 shows entry 0, the next task, and cell 0 shows entry 5, the furthest
    // one.
    row->set_cell_info(dynamic_cast<TaskContinueLoginCellInfo*>(list->at(list->count() - 1 - index)));
    row->upload_value();
}

// Claims for the chain on display; the result arrives later as a notification.
void TaskContinueLoginLayer::on_get_award(lumen::Ref*, unsigned) { TaskLogic::share()->action_task_award(task_type_); }

void TaskContinueLoginLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer"),
                        GameLayer::kHomeZ);
}

void TaskContinueLoginLayer::on_continue_click(lumen::Ref*, unsigned) { set_task_type(kContinuousChain); }

void TaskContinueLoginLayer::on_login_click(lumen::Ref*, unsigned) { set_task_type(kCumulativeChain); }

void TaskContinueLoginLayer::on_query_task_done(lumen::Ref*) { upload_value(); }

// The notification carries the id of the claimed task as an Integer; any other object is dropped.
void TaskContinueLoginLayer::on_action_get_task_award_done(lumen::Ref* object) {
    auto* task = lumen::as<lumen::Integer>(object);
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(task != nullptr && game != nullptr);
    DropShowViewLayer* popup =
        DropShowViewLayer::createCCBNodeAndAnmitionmanage("DropShowViewLayer", "DropShowViewLayer");
    // A popup that fails to load doesn't hold up the query below, so the page still moves on.
    if (popup != nullptr) {
        popup->set_task_award_list(TaskLogic::share()->get_task_award_config(task->value()));
        // day_count_ is still the count from the last redraw, made before the new query, so the
        // title names the day that was just claimed.
        popup->set_name_des(TextFormat::fill("%s%d%s", {text(kTitleHead), day_count_, text(kTitleTail)}));
        game->addChild(popup, kRewardZ);
    }
    // The chain moves on to its next task.
    TaskLogic::share()->query_task_list();
}

// The layout numbers its nodes and labels from 1 and the arrays count from 0, so "_node_1" lands
// in slot 0.
bool TaskContinueLoginLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    LAYOUT_MEMBER("_node_1", lumen::Node, _node_[0]);
    LAYOUT_MEMBER("_node_2", lumen::Node, _node_[1]);
    LAYOUT_MEMBER("_node_3", lumen::Node, _node_[2]);
    LAYOUT_MEMBER("_node_4", lumen::Node, _node_[3]);
    LAYOUT_MEMBER("_item_labal_1", lumen::Label, _item_labal_[0]);
    LAYOUT_MEMBER("_item_labal_2", lumen::Label, _item_labal_[1]);
    LAYOUT_MEMBER("_item_labal_3", lumen::Label, _item_labal_[2]);
    LAYOUT_MEMBER("_item_labal_4", lumen::Label, _item_labal_[3]);
    LAYOUT_MEMBER("_label_desc", lumen::Label, _label_desc_);
    LAYOUT_MEMBER("_btn_get_award", lumen::Button, _btn_get_award_);
    return true;
}

lumen::SEL_Control TaskContinueLoginLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_get_award", TaskContinueLoginLayer::on_get_award);
    LAYOUT_HANDLER("on_back_click", TaskContinueLoginLayer::on_back_click);
    LAYOUT_HANDLER("on_continue_click", TaskContinueLoginLayer::on_continue_click);
    LAYOUT_HANDLER("on_login_click", TaskContinueLoginLayer::on_login_click);
    return nullptr;
}

void TaskContinueLoginLayer::onEnter() {
    LayoutListScreen::onEnter();
    // Asks for fresh task data, while the upload_value at the end of this method already draws
    // what is known. The answer then redraws the page through on_query_task_done.
    TaskLogic::share()->query_task_list();
    observeAll(this, kObserved);
    // One load each, given back on leaving: another screen's own hold on a
    // sheet outlasts this page.
    if (!sheets_loaded_) {
        lumen::FrameCache& frames = lumen::Engine::current()->frames();
        for (const char* sheet : kSheets) frames.loadSheet(sheet);
        sheets_loaded_ = true;
    }
    upload_value();
}

void TaskContinueLoginLayer::onExit() {
    stopObservingAll(this, kObserved);
    LayoutListScreen::onExit();
    lumen::Engine* engine = lumen::Engine::current();
    // Unloads only what this page loaded itself, and only while the engine still exists. Clearing
    // the flag afterwards lets the next onEnter load the sheets again.
    if (engine != nullptr && sheets_loaded_) {
        for (const char* sheet : kSheets) engine->frames().unloadSheet(sheet);
        // Only the cache's hold: icons still shown keep their texture.
        engine->textures().unload(kIconTexture);
        sheets_loaded_ = false;
    }
}
