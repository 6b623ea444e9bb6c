/*
 * Keeps one list of skills and one selected index, and redraws the strip and the panel from them
 * when a notification or a click changes something. Entering the page starts listening, then asks
 * for the list, whose arrival fills both. Showing a row moves only the index. Selecting one writes
 * its skill id into the shared role detail at once and queues the old and new ids, so that a
 * refusal can put the old one back. Replies are matched to queued choices by order alone, so each
 * request sent needs exactly one queue entry.
 */
#include "GameScene/CenterLayer/UnionSkillLayer.h"

#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CostColors.h"
#include "GameScene/CenterLayer/UnionSkillCell.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/LogicHandlerTable.h"
#include "Logic/RoleLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PlayEffect.h"
#include "PoCpp/role_skill_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/RequestManager.h"
#include "Util/NodexUtil.h"
#include "Util/TextFormat.h"
#include "engine/core/Engine.h"

namespace {

constexpr const char* kHomeFile = "HomePageLayer";
constexpr const char* kLevelFormat = "%s Lv %d";
// Takes the name only; the other level format needs a name and a number.
constexpr const char* kLastLevelFormat = "%s Lv max";
constexpr const char* kNone = "-";
constexpr const char* kTopLevelText = "级别达到上限,无法升级";
constexpr EM_METHOD_TYPE kUpgradeEffect = 7;

// RoleLogic's three notifications; the rows' two follow once the list is asked for.
const ObservedNotification kRoleLogicObserved[] = {
    {ROLE_LOGIC_QUERY_SKILL_LIST_NOTIFICATION, notification_selector(UnionSkillLayer::on_role_skill_list)},
    {ROLE_LOGIC_ACTION_SET_ROLE_SKILL_NOTIFICATION, notification_selector(UnionSkillLayer::on_set_role_skill)},
    {ROLE_LOGIC_ACTION_UPGRADE_SKILL_NOTIFICATION, notification_selector(UnionSkillLayer::on_upgrade_role_skill)},
};
const ObservedNotification kRowObserved[] = {
    {ON_SHOW_CLICK, notification_selector(UnionSkillLayer::on_show_skill)},
    {ON_SELECT_CLICK, notification_selector(UnionSkillLayer::on_select_skill)},
};

// May be null; both callers test it before use.
role_detail_pObject* roleDetail() { return CoreData::shareCoreData()->get_my_role_detail(); }

// The skill's description at one level: the desc text's one "%s" takes the
// decimal value, whatever else the text holds.
std::string description(const role_skillObject* row, const role_skill_levelObject* level) {
    // Without either row the text is empty, so the label drops what an earlier skill left there.
    if (row == nullptr || level == nullptr) return std::string();
    const std::string format = StringConfig::shareConfig()->getString(row->getrole_skill_desc());
    return TextFormat::fill(format, {NodexUtil::intValueToString(level->getrole_skill_level_add_value())});
}

// Labels are bound by name from the layout, so an unbound one is null and is skipped while the
// others are still drawn.
void show(lumen::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

// The icon frame, or the icon hidden without one.
void showIcon(lumen::Sprite* sprite, const std::string& frame) {
    if (sprite == nullptr) return;
    // Set both ways because the same sprite serves skill after skill: one hidden for a missing
    // icon must come back for the next.
    sprite->setVisible(!frame.empty());
    if (!frame.empty()) NodexUtil::replaceSpriteFrame(sprite, frame);
}

void tint(lumen::Label* label, bool isShort) {
    if (label != nullptr) label->setColor(isShort ? cost_colors::kShort : cost_colors::kEnough);
}

// Null for a null object or one that is not a row, so the handlers need a single test.
UnionSkillCell* rowOf(lumen::Ref* object) { return dynamic_cast<UnionSkillCell*>(object); }

}  // namespace

UnionSkillLayer::~UnionSkillLayer() {
    // Unloads only what init loaded, so a failed load is not matched by an unload.
    if (!sheet_loaded_) return;
    if (lumen::Engine* engine = lumen::Engine::current()) engine->frames().unloadSheet(kSheet);
}

bool UnionSkillLayer::init() {
    if (!lumen::Layer::init()) return false;
    setListArray(lumen::Array::create());
    lumen::Engine* engine = lumen::Engine::current();
    // A sheet that fails to load does not fail the page; the flag only tells the destructor
    // whether there is something to unload.
    sheet_loaded_ = engine != nullptr && engine->frames().loadSheet(kSheet);
    return true;
}

void UnionSkillLayer::set_table_list(lumen::Array* list) {
    // A null list becomes an empty one, so the strip is emptied rather than left without a list.
    setListArray(list != nullptr ? list : lumen::Array::create());
}

lumen::TableViewCell* UnionSkillLayer::firstCell() const {
    // There is no table until onNodeLoaded has built it.
    return tableView() != nullptr ? tableView()->liveCell(0) : nullptr;
}

role_skill_pObject* UnionSkillLayer::selectedSkill() const {
    lumen::Array* list = get_table_list();
    // The sign is tested before the cast, since -1 as size_t would be a huge index. The index
    // starts at 0, so the first skill is selected once a list arrives; with 3 skills, 0 to 2 are
    // valid and 3 gives null.
    if (select_index_ < 0 || list == nullptr || static_cast<size_t>(select_index_) >= list->count()) return nullptr;
    return dynamic_cast<role_skill_pObject*>(list->at(static_cast<size_t>(select_index_)));
}

void UnionSkillLayer::redraw() {
    reloadList();
    upload_value();
}

// --- the panel

void UnionSkillLayer::upload_value() {
    // Three cases follow: no skill leaves the panel alone, a skill without its config row blanks
    // it, and a skill without a next level goes to showLastLevel. Only a skill with a next level
    // gets requirements and their colours.
    role_skill_pObject* skill = selectedSkill();
    if (skill == nullptr) return;
    const role_skillObject* row = skill->get_skill_config();
    if (row == nullptr) {
        showUnknownSkill();
        return;
    }
    const role_skill_levelObject* current = skill->get_skill_level_config();
    const role_skill_levelObject* next = skill->get_next_skill_level_config();
    const std::string name = UnionSkillCell::nameText(row);
    const std::string icon = UnionSkillCell::iconFrame(row);

    // A level row the tables lack leaves its texts empty.
    show(curr_skill_detail_ttf_.get(), description(row, current));
    showIcon(curr_skill_icon_sprite_.get(), icon);
    // A skill named "Guard" at level 3 reads "Guard Lv 3" here and, when its next row says 4,
    // "Guard Lv 4" below. Both numbers come from the level rows, not from adding one.
    show(curr_skill_name_ttf_.get(), current != nullptr
                                         ? TextFormat::fill(kLevelFormat, {name, current->getrole_skill_level_level()})
                                         : std::string());
    showIcon(next_skill_icon_sprite_.get(), icon);
    // showLastLevel writes the remaining next-level and requirement labels itself, so nothing
    // below may run after it.
    if (next == nullptr) {
        showLastLevel(name);
        return;
    }
    show(next_skill_detail_ttf_.get(), description(row, next));
    show(next_skill_name_ttf_.get(), TextFormat::fill(kLevelFormat, {name, next->getrole_skill_level_level()}));
    // What leaving the current level asks stands in the current level's row.
    if (current != nullptr) {
        const int prestige = current->getrole_skill_level_cost_prestige();
        show(req_gold_ttf_.get(), NodexUtil::intValueToString(current->getrole_skill_level_cost_gold()));
        show(req_lvl_ttf_.get(), NodexUtil::intValueToString(current->getrole_skill_level_req_role_level()));
        // A prestige cost of 0 is shown as "-", not as "0"; initLabelColor makes the same
        // distinction.
        show(req_prestige_ttf_.get(), prestige != 0 ? NodexUtil::intValueToString(prestige) : kNone);
        show(req_stone_ttf_.get(), NodexUtil::intValueToString(current->getrole_skill_level_cost_stone()));
    }
    const role_titleObject* title = skill->get_role_title_config();
    show(req_title_ttf_.get(),
         title != nullptr ? StringConfig::shareConfig()->getString(title->getrole_title_name()) : kNone);
    // Compares the role with the same current-level row that the requirement texts were read from.
    initLabelColor(skill);
}

// The next icon is already drawn by upload_value and stays; only texts are written here.
void UnionSkillLayer::showLastLevel(const std::string& name) {
    show(next_skill_name_ttf_.get(), TextFormat::fill(kLastLevelFormat, {name}));
    for (lumen::Label* label : {next_skill_detail_ttf_.get(), req_gold_ttf_.get(), req_lvl_ttf_.get(),
                                req_prestige_ttf_.get(), req_stone_ttf_.get(), req_title_ttf_.get()}) {
        show(label, kNone);
    }
}

// Blanks both halves of the panel so that nothing of the skill shown before is taken for this one.
// Empty texts, unlike the "-" of the last level, mark missing data.
void UnionSkillLayer::showUnknownSkill() {
    for (lumen::Label* label : {curr_skill_detail_ttf_.get(), curr_skill_name_ttf_.get(), next_skill_detail_ttf_.get(),
                                next_skill_name_ttf_.get(), req_lvl_ttf_.get(), req_title_ttf_.get(),
                                req_prestige_ttf_.get(), req_stone_ttf_.get(), req_gold_ttf_.get()}) {
        show(label, std::string());
    }
    showIcon(curr_skill_icon_sprite_.get(), std::string());
    showIcon(next_skill_icon_sprite_.get(), std::string());
}

// Having exactly the required amount is enough: for a cost of 500 gold, 500 counts as met and 499
// as short. Without a role or a current level row there is nothing to compare, and the colours
// stay as they were.
void UnionSkillLayer::initLabelColor(role_skill_pObject* skill) {
    const role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    if (skill == nullptr || role == nullptr) return;
    const role_skill_levelObject* current = skill->get_skill_level_config();
    if (current == nullptr) return;
    tint(req_lvl_ttf_.get(), role->get_level() < current->getrole_skill_level_req_role_level());
    tint(req_stone_ttf_.get(), role->get_stone() < current->getrole_skill_level_cost_stone());
    // Titles are compared as numbers, so a higher title also meets a lower requirement. Where
    // upload_value shows "-" for the title, no tint is applied.
    if (skill->get_role_title_config() != nullptr)
        tint(req_title_ttf_.get(), role->get_title() < current->getrole_skill_level_req_role_title());
    if (current->getrole_skill_level_cost_prestige() != 0)
        tint(req_prestige_ttf_.get(), role->get_prestige() < current->getrole_skill_level_cost_prestige());
    tint(req_gold_ttf_.get(), role->get_gold() < current->getrole_skill_level_cost_gold());
}

// --- the rows

lumen::Node* UnionSkillLayer::createListRow() {
    // The row comes without a skill; fillListRow gives it one.
    return UnionSkillCell::createCCBNodeAndAnmitionmanage(UnionSkillCell::kFile, UnionSkillCell::kFile);
}

void UnionSkillLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t index) {
    auto* row = dynamic_cast<UnionSkillCell*>(node);
    LM_GUARD(row != nullptr);
    // on_show_skill reads this position back as the selected index, so it must be the element's
    // place in the list. The skill has to be set before upload_value, which draws from it.
    row->set_select_idx(static_cast<int>(index));
    row->set_role_skill(dynamic_cast<role_skill_pObject*>(element));
    row->upload_value();
}

// --- what it hears

void UnionSkillLayer::on_role_skill_list(lumen::Ref*) {
    // The selected index is not reset, so the list asked for after an upgrade shows the same
    // position again, now with its new level.
    set_table_list(RoleLogic::share()->get_role_skill_list());
    redraw();
}

void UnionSkillLayer::on_show_skill(lumen::Ref* object) {
    UnionSkillCell* row = rowOf(object);
    if (row == nullptr) return;
    // Only the panel follows the index, so the strip is not reloaded.
    select_index_ = row->get_select_idx();
    upload_value();
}

void UnionSkillLayer::on_select_skill(lumen::Ref* object) {
    UnionSkillCell* row = rowOf(object);
    role_skill_pObject* skill = row != nullptr ? row->get_role_skill() : nullptr;
    role_detail_pObject* detail = roleDetail();
    // Everything needed is checked before anything changes, so a row without a skill or config
    // neither sends a request nor queues a choice.
    if (skill == nullptr || skill->get_skill_config() == nullptr || detail == nullptr) return;
    const int chosen = skill->get_skill_config()->getrole_skill_id();
    const int previous = detail->get_current_role_skill_id();
    // Choosing the skill already in use sends nothing and so must queue nothing.
    if (chosen == previous) return;
    // Queued before the request goes out, and with the id read before it is overwritten below; the
    // reply handler has no other record of the earlier skill.
    pending_.push_back({previous, chosen});
    // The request names the skill by its type, while the role detail holds the skill's id.
    RoleLogic::share()->action_set_role_union_skill(skill->get_skill_type());
    detail->set_current_role_skill_id(chosen);
    redraw();
}

void UnionSkillLayer::process_set_role_skill(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr || pending_.empty()) return;
    // The oldest choice is the one answered. It leaves the queue whether accepted or refused, or
    // later replies would be matched to the wrong choice.
    const PendingChoice answered = pending_.front();
    pending_.pop_front();
    // Accepted: the id was already written when the row was clicked.
    if (reply->get_reuslt_ret() == 0) return;
    // A later choice still on its way then stands on what this one replaced.
    for (PendingChoice& later : pending_) {
        if (later.previous == answered.chosen) later.previous = answered.previous;
    }
    role_detail_pObject* detail = roleDetail();
    // The id is put back only while the refused choice is still the one in use; a later choice
    // must not be overwritten.
    if (detail == nullptr || detail->get_current_role_skill_id() != answered.chosen) return;
    detail->set_current_role_skill_id(answered.previous);
    redraw();
}

// The panel does not show which skill is in use, so reloading the strip is enough.
void UnionSkillLayer::on_set_role_skill(lumen::Ref*) { reloadList(); }

void UnionSkillLayer::on_upgrade_role_skill(lumen::Ref*) {
    PlayEffect::playEffect(this, kUpgradeEffect, true);
    // The new level is not computed here: the list is asked for again, and on_role_skill_list
    // redraws when it arrives.
    RoleLogic::share()->query_role_union_skill_list();
}

// --- the buttons

void UnionSkillLayer::on_upgrade_skill(lumen::Ref*, unsigned) {
    role_skill_pObject* skill = selectedSkill();
    if (skill == nullptr) return;
    // At the last level the player gets a message and no request is sent. Requirements shown as
    // short do not stop the request.
    if (skill->get_next_skill_level_config() == nullptr) {
        if (lumen::Engine* engine = lumen::Engine::current()) engine->host().messageBox(kTopLevelText, "");
        return;
    }
    RoleLogic::share()->action_upgrade_role_skill(skill->get_skill_type());
}

void UnionSkillLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage(kHomeFile, kHomeFile), GameLayer::kHomeZ);
}

// --- the layout and the stage

void UnionSkillLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (!table_node_) return;
    lumen::TableView* table = buildHiddenTable(table_node_.get());
    if (table == nullptr) return;
    table->setDirection(lumen::ScrollView::Direction::Horizontal);
    // With table_node_ at (100, 200) the hidden strip waits at (100, 190).
    table->setPosition(table_node_->position() - lumen::Point(0, kHiddenDrop));
    table->reload();
}

// The name is ignored, so the end of any timeline of the page shows the strip. Without a bound
// node or a built table there is nothing to show.
void UnionSkillLayer::onTimelineDone(const std::string&) {
    if (table_node_ && tableView() != nullptr) showTableAt(table_node_.get());
}

void UnionSkillLayer::onEnter() {
    LayoutListScreen::onEnter();
    // Observers and the reply target are in place before the list is asked for, so its answer
    // cannot arrive unheard.
    observeAll(this, kRoleLogicObserved);
    ActionManage::shareManager()->register_target_action_set_role_skill(
        this, sinvocation_selector(UnionSkillLayer::process_set_role_skill));
    RoleLogic::share()->query_role_union_skill_list();
    observeAll(this, kRowObserved);
}

void UnionSkillLayer::onExit() {
    stopObservingAll(this, kRoleLogicObserved);
    stopObservingAll(this, kRowObserved);
    RequestManager::removeTargetEverywhere(this);
    // Replies no longer reach the page after the line above, so choices left here would be matched
    // to the wrong replies after a new onEnter.
    pending_.clear();
    LayoutListScreen::onExit();
}

// The strings are the names used in the layout; changing one on this side alone leaves its member
// null.
bool UnionSkillLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("curr_skill_icon_sprite", lumen::Sprite, curr_skill_icon_sprite_);
    LAYOUT_MEMBER("next_skill_icon_sprite", lumen::Sprite, next_skill_icon_sprite_);
    LAYOUT_MEMBER("curr_skill_detail_ttf", lumen::Label, curr_skill_detail_ttf_);
    LAYOUT_MEMBER("curr_skill_name_ttf", lumen::Label, curr_skill_name_ttf_);
    LAYOUT_MEMBER("next_skill_detail_ttf", lumen::Label, next_skill_detail_ttf_);
    LAYOUT_MEMBER("next_skill_name_ttf", lumen::Label, next_skill_name_ttf_);
    LAYOUT_MEMBER("req_lvl_ttf", lumen::Label, req_lvl_ttf_);
    LAYOUT_MEMBER("req_title_ttf", lumen::Label, req_title_ttf_);
    LAYOUT_MEMBER("req_prestige_ttf", lumen::Label, req_prestige_ttf_);
    LAYOUT_MEMBER("req_stone_ttf", lumen::Label, req_stone_ttf_);
    LAYOUT_MEMBER("req_gold_ttf", lumen::Label, req_gold_ttf_);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    LAYOUT_MEMBER("newbiegui_node", lumen::Node, newbiegui_node_);
    return true;
}

// A button name not listed here gets no handler.
lumen::SEL_Control UnionSkillLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_upgrade_skill", UnionSkillLayer::on_upgrade_skill);
    LAYOUT_HANDLER("on_back_click", UnionSkillLayer::on_back_click);
    return nullptr;
}
