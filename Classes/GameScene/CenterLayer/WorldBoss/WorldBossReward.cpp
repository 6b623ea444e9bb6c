/*
 * Shows the rewards of a boss fight as a scrolling two-column grid, split into first-kill,
 * last-kill, comfort and power sections with a title beside each. Entering the stage builds the
 * scroll view and asks for the rewards; the reply is sorted into four lists, which are joined into
 * the award list that the grid is laid out from. The cells and the titles are placed by separate
 * passes that must agree on section order, row height and row count. A repeating timer keeps the
 * two scroll arrows in step with the scroll position.
 */
#include "GameScene/CenterLayer/WorldBoss/WorldBossReward.h"

#include "GameData/ItemConfig.h"
#include "GameData/boss_battle_awardObject.h"
#include "GameData/drop_objectObject.h"
#include "GameScene/DropShowViewCell.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/WorldBossLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "engine/base/String.h"

namespace {

const ObservedNotification kObserved[] = {
    {WORLD_BOSS_ROLE_REWARD_CALLBACK, notification_selector(WorldBossReward::uploadReward)},
};

constexpr const char* kCellFile = "DropShowViewCell";

DropShowViewCell* newCell() { return DropShowViewCell::createCCBNodeAndAnmitionmanage(kCellFile, kCellFile); }

void appendAll(lumen::Array* to, lumen::Array* from) {
    if (from == nullptr) return;
    for (lumen::Ref* entry : *from) to->append(entry);
}

void showText(lumen::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace

WorldBossReward::~WorldBossReward() = default;

// Only lists that are still null are created, so one set beforehand is kept. A section that gets
// no reward stays empty and later shows no title.
bool WorldBossReward::init() {
    if (!LayoutNode::init()) return false;
    if (get_award_list() == nullptr) set_award_list(lumen::Array::create());
    if (get_first_kill_award() == nullptr) set_first_kill_award(lumen::Array::create());
    if (get_last_kill_award() == nullptr) set_last_kill_award(lumen::Array::create());
    if (get_comfort_award() == nullptr) set_comfort_award(lumen::Array::create());
    if (get_power_award() == nullptr) set_power_award(lumen::Array::create());
    return true;
}

// The boss object has to be set before this runs: without it no names are written and no rewards
// are asked for. The observer is registered before the request so that the reply cannot be missed.
void WorldBossReward::onEnter() {
    observeAll(this, kObserved);
    LayoutNode::onEnter();
    uploadName();
    if (world_boss_object* boss = get_world_boss_obj())
        WorldBossLogic::share()->action_world_boss_reward(boss->get_id());
    schedule(timer_selector(WorldBossReward::checkScrollViewTopOrBottom), kArrowSeconds);
}

void WorldBossReward::onExit() {
    stopObservingAll(this, kObserved);
    unschedule(timer_selector(WorldBossReward::checkScrollViewTopOrBottom));
    LayoutNode::onExit();
}

// Whichever timeline ends, "blind" starts again, so it repeats while the
// popup is shown.
void WorldBossReward::onTimelineDone(const std::string&) { runTimeline(kBlindTimeline); }

// The scroll view is made once and kept, so entering the stage again only refreshes the names. Its
// size and place come from item_node_, which the layout must have bound by then.
void WorldBossReward::uploadName() {
    if (scroll_ == nullptr) {
        LM_GUARD(item_node_);
        scroll_ = lumen::ScrollView::create(item_node_->contentSize());
        scroll_->setDirection(lumen::ScrollView::Direction::Vertical);
        lumen::Node* place = item_node_->parent();
        // The scroll view becomes a child of the popup, while item_node_'s position is relative to
        // its own parent, so the position is converted first.
        scroll_->setPosition(place != nullptr ? place->toWorld(item_node_->position()) : item_node_->position());
        addChild(scroll_);
    }
    if (world_boss_object* boss = get_world_boss_obj()) {
        showText(m_pFirstKillLabel_.get(), boss->get_first_kill_name());
        showText(m_pOverKillLabel_.get(), boss->get_last_kill_name());
    }
}

// Sorts the reward rows by award type and rebuilds the grid. Of two rows with the same type the
// later replaces the earlier, and a row of an unknown type is dropped. An object that is no array
// leaves the four lists as they were, and the grid is still rebuilt from them.
void WorldBossReward::uploadReward(lumen::Ref* object) {
    if (auto* rows = lumen::as<lumen::Array>(object)) {
        if (rows->empty() && m_pLoseNode_) m_pLoseNode_->setVisible(true);
        for (lumen::Ref* item : *rows) {
            auto* row = lumen::as<boss_battle_awardObject>(item);
            if (row == nullptr) continue;
            lumen::Array* drops = ItemConfig::shareConfig()->query_drop_object_for_drop_object_drop_id(
                row->getboss_battle_award_drop_id());
            // A section always fills its last row: an odd count gets an
            // empty cell.
            if (drops->count() % 2 == 1) drops->append(lumen::String::create(""));
            switch (row->getboss_battle_award_award_type()) {
                case kFirstKill: set_first_kill_award(drops); break;
                case kLastKill: set_last_kill_award(drops); break;
                case kComfort: set_comfort_award(drops); break;
                case kPower: set_power_award(drops); break;
                default: break;
            }
        }
    }
    // Joining into a new array keeps a second reply from doubling the entries. The order here must
    // match the sections table in loadScrollViewTitle, which finds each title's row by adding up
    // the section sizes.
    lumen::Array* all = lumen::Array::create();
    appendAll(all, get_first_kill_award());
    appendAll(all, get_last_kill_award());
    appendAll(all, get_comfort_award());
    appendAll(all, get_power_award());
    set_award_list(all);
    // The cells go first because loadScrollViewCell empties the container, which would take out
    // titles already placed.
    loadScrollViewCell();
    loadScrollViewTitle();
}

// Both passes use this width: the titles are centred in the column and the cells start to its
// right. Without the name node it is 0 and the cells spread over the whole view.
float WorldBossReward::titleColumnWidth() const { return m_pNameNode_ ? m_pNameNode_->contentSize().width : 0; }

void WorldBossReward::loadScrollViewCell() {
    LM_GUARD(scroll_ != nullptr);
    lumen::Node* container = scroll_->container();
    container->clearChildren();
    lumen::Array* entries = get_award_list();
    const size_t count = entries != nullptr ? entries->count() : 0;
    const size_t rows = DropShowViewLayer::gridRows(count);
    const lumen::Size view = scroll_->viewSize();
    const float names = titleColumnWidth();
    // Rows are filled from the top, and y grows upwards, so the first entries get the highest row
    // number and the count goes down after every second cell.
    size_t row = rows;
    int column = 1;
    float height = 0;
    for (size_t i = 0; i < count; ++i) {
        if (DropShowViewCell* cell = newCell()) {
            cell->setScale(kCellScale);
            cell->setAnchor(lumen::Point(1, 1));
            // A padding entry is no drop row and leaves the cell empty.
            cell->set_drop_object(lumen::as<drop_objectObject>(entries->at(i)));
            cell->upload();
            const lumen::Size size = cell->contentSize();
            const float width = kCellScale * size.width;
            const float rowHeight = kCellScale * size.height + kRowGap;
            // The space left over is split into three equal gaps: before, between and after the
            // two cells. With a view of 600, names of 100 and cells 190 wide, the gap is 40. As
            // the anchor is the top right corner, the cells' right edges lie at 330 and 560.
            const float gap = (view.width - names - 2 * width) / 3;
            cell->setPosition(names + column * (width + gap), static_cast<float>(row) * rowHeight);
            container->addChild(cell);
            height = static_cast<float>(rows) * rowHeight;
        }
        // This runs even when no cell could be made, so the later entries keep their places and
        // stay level with their titles.
        if (column == 2) {
            column = 1;
            --row;
        } else {
            column = 2;
        }
    }
    scroll_->setContentSize(lumen::Size(view.width, height));
    // Starts the view at the top of the grid: a view of 300 over a content of 500 gets the offset
    // -200. A content of 200 gets 100, which lifts it to the view's upper edge.
    scroll_->setOffset(lumen::Point(0, view.height - height));
}

// Each section's cells start on a row of their own (an odd section is
// padded), so a section that starts at entry s of the award list has its
// top row s / 2 rows below the grid's top row. Its title stands beside that
// row: its top level with the row's top. Counting the rows of the grid this
// way keeps every title beside its cells, also where a two-entry section
// shares the list with others (it takes one row there, not the two a lone
// two-entry list takes).
void WorldBossReward::loadScrollViewTitle() {
    LM_GUARD(scroll_ != nullptr);
    // This cell is never shown; it only supplies the height, so that the row height equals the one
    // used for the grid.
    DropShowViewCell* measure = newCell();
    if (measure == nullptr) return;
    const float rowHeight = kCellScale * measure->contentSize().height + kRowGap;
    const float x = 0.5f * titleColumnWidth();
    const float titleHeight = m_pPowerNode_ ? m_pPowerNode_->contentSize().height : 0;
    lumen::Array* entries = get_award_list();
    const size_t rows = DropShowViewLayer::gridRows(entries != nullptr ? entries->count() : 0);
    struct Section {
        lumen::Array* entries;
        lumen::Sprite* title;
    };
    const Section sections[] = {
        {get_first_kill_award(), m_pFirstKillNode_.get()},
        {get_last_kill_award(), m_pOverNode_.get()},
        {get_comfort_award(), m_pComfortNode_.get()},
        {get_power_award(), m_pPowerNode_.get()},
    };
    // Counts the entries before the current section. With sections of 4, 0 and 2 entries, the
    // third starts at entry 4, so its title stands 2 rows below the top row; the empty one is
    // skipped and moves nothing.
    size_t start = 0;
    for (const Section& section : sections) {
        const size_t count = section.entries != nullptr ? section.entries->count() : 0;
        if (count == 0) continue;
        if (lumen::Sprite* title = section.title) {
            title->setVisible(true);
            // The title still hangs in the layout, or in the container after an earlier pass, and
            // must leave its parent before it is added again. The member reference keeps it alive
            // in between.
            title->detach(false);
            scroll_->container()->addChild(title);
            const float top = static_cast<float>(rows - start / 2) * rowHeight;
            title->setPosition(x, top - titleHeight);
        }
        start += count;
    }
}

void WorldBossReward::checkScrollViewTopOrBottom(float) {
    if (scroll_ == nullptr) return;
    const float offset = scroll_->offset().y;
    const float content = scroll_->contentSize().height;
    const float view = scroll_->viewSize().height;
    // With a view of 300 over a content of 500, the offset runs from -200 at the top to 0 at the
    // bottom. The down arrow shows while the offset is below -kArrowSlack, the up arrow once it
    // has risen more than kArrowSlack above -200. The slack keeps a tiny remainder at either end
    // from showing an arrow.
    if (m_pDownArrow_) m_pDownArrow_->setVisible(offset < -kArrowSlack);
    if (m_pUpArrow_) m_pUpArrow_->setVisible(offset > kArrowSlack - (content - view));
}

void WorldBossReward::on_done_click(lumen::Ref*, unsigned) { detach(true); }

bool WorldBossReward::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("item_node", lumen::Node, item_node_);
    LAYOUT_MEMBER("m_pNameNode", lumen::Node, m_pNameNode_);
    LAYOUT_MEMBER("m_pLoseNode", lumen::Node, m_pLoseNode_);
    LAYOUT_MEMBER("m_pUpArrow", lumen::Sprite, m_pUpArrow_);
    LAYOUT_MEMBER("m_pDownArrow", lumen::Sprite, m_pDownArrow_);
    LAYOUT_MEMBER("m_pOverNode", lumen::Sprite, m_pOverNode_);
    LAYOUT_MEMBER("m_pFirstKillNode", lumen::Sprite, m_pFirstKillNode_);
    LAYOUT_MEMBER("m_pPowerNode", lumen::Sprite, m_pPowerNode_);
    LAYOUT_MEMBER("m_pComfortNode", lumen::Sprite, m_pComfortNode_);
    LAYOUT_MEMBER("m_pFirstKillLabel", lumen::Label, m_pFirstKillLabel_);
    LAYOUT_MEMBER("m_pOverKillLabel", lumen::Label, m_pOverKillLabel_);
    return true;
}

lumen::SEL_Control WorldBossReward::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_done_click", WorldBossReward::on_done_click);
    return nullptr;
}
