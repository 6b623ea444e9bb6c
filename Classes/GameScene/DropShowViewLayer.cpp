/*
 * Shows reward entries as a two-column scrolling grid. Loading the layout builds the scroll view
 * over the table node; entering the stage then reduces the opener's sources to one table list and
 * makes a cell for each entry. The sources must therefore be set before the popup is added, and
 * the scroll view must exist before the cells, which go into its container. The done button posts
 * its notification and removes the popup.
 */
#include "GameScene/DropShowViewLayer.h"

#include "GameData/LoadConfig.h"
#include "GameLayer.h"
#include "GameScene/DropShowViewCell.h"
#include "NotificationNames.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

// Holds a single key, so gold and prestige each get a cell of their own.
lumen::Dictionary* rankEntry(const char* key, int amount) {
    lumen::Dictionary* entry = lumen::Dictionary::create();
    entry->set(key, lumen::Integer::create(amount));
    return entry;
}

// Hands the cell its entry by the entry's own kind, so a cell never reads
// one kind of row as another.
void fillCell(DropShowViewCell* cell, lumen::Ref* entry) {
    if (auto* drop = dynamic_cast<drop_objectObject*>(entry)) {
        cell->set_drop_object(drop);
    } else if (auto* award = dynamic_cast<task_awardObject*>(entry)) {
        cell->set_task_award(award);
    } else if (auto* rank = dynamic_cast<lumen::Dictionary*>(entry)) {
        cell->set_rank_award(rank);
    }
    cell->upload();
}

}  // namespace

size_t DropShowViewLayer::gridRows(size_t entries) {
    // By the formula below, two entries would take one row and three already take two; five take 2
    // + 1 = 3, and none take 0.
    if (entries == 2 || entries == 3) return 2;
    return entries / 2 + entries % 2;
}

bool DropShowViewLayer::init() {
    if (!LayoutNode::init()) return false;
    set_table_list(lumen::Array::create());
    return true;
}

DropShowViewLayer* DropShowViewLayer::showOnGameLayer(lumen::Array* drops) {
    GameLayer* game = GameLayer::shareScene();
    DropShowViewLayer* popup =
        game != nullptr ? createCCBNodeAndAnmitionmanage("DropShowViewLayer", "DropShowViewLayer") : nullptr;
    if (popup == nullptr) {
        lumen::logError("DropShowViewLayer: no reward popup shown");
        return nullptr;
    }
    // The list has to be in place before addChild, because entering the stage is what reads it and
    // lays out the grid.
    popup->set_drop_object_list(drops);
    game->addChild(popup, kGameLayerZ);
    return popup;
}

void DropShowViewLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    LM_GUARD(table_node_ && scroll_ == nullptr);
    scroll_ = lumen::ScrollView::create(table_node_->contentSize());
    scroll_->setDirection(lumen::ScrollView::Direction::Vertical);
    lumen::Node* place = table_node_->parent();
    // The table node's position is relative to its own parent, while the scroll view becomes a
    // direct child of the popup, so the position is taken through world space.
    scroll_->setPosition(place != nullptr ? place->toWorld(table_node_->position()) : table_node_->position());
    addChild(scroll_);
}

void DropShowViewLayer::onEnter() {
    LayoutNode::onEnter();
    upload_value();
}

void DropShowViewLayer::upload_value() {
    if (drop_id_ != 0) {
        // A drop id replaces a drop list the opener may also have set.
        set_drop_object_list(LoadConfig::load_drop_object(drop_id_));
        set_table_list(get_drop_object_list());
    } else {
        if (get_task_award_list() != nullptr) set_table_list(get_task_award_list());
        if (get_drop_object_list() != nullptr) set_table_list(get_drop_object_list());
    }
    // Comes last so that it overrides the lists chosen above. Both entries are made even for a
    // zero amount, which the cell then does not draw.
    if (arena_awardObject* rank = get_rank_award()) {
        lumen::Array* entries = lumen::Array::create();
        entries->append(rankEntry(DropShowViewCell::kRankGold, rank->getarena_award_award_gold()));
        entries->append(rankEntry(DropShowViewCell::kRankPrestige, rank->getarena_award_award_prestige()));
        set_table_list(entries);
    }
    if (name_ttf_) name_ttf_->setString(name_des_);
    loadScrollViewCell();
}

void DropShowViewLayer::loadScrollViewCell() {
    LM_GUARD(scroll_ != nullptr);
    lumen::Node* container = scroll_->container();
    // Without this, a second call would pile new cells on the old ones.
    container->clearChildren();
    lumen::Array* entries = get_table_list();
    const size_t count = entries != nullptr ? entries->count() : 0;
    const size_t rows = gridRows(count);
    const lumen::Size view = scroll_->viewSize();
    float rowHeight = 0;
    for (size_t i = 0; i < count; ++i) {
        DropShowViewCell* cell =
            DropShowViewCell::createCCBNodeAndAnmitionmanage("DropShowViewCell", "DropShowViewCell");
        // Positions follow from i, so a cell that could not be made leaves its place empty and the
        // others do not move.
        if (cell == nullptr) continue;
        cell->setAnchor(lumen::Point(1, 1));
        fillCell(cell, entries->at(i));
        const lumen::Size size = cell->contentSize();
        // The width left by two cells is split into three equal gaps. In a view 320 wide with
        // cells 130 wide the gap is 20, and the right edges, where the anchor is, fall at 150 and
        // 300.
        const float gap = (view.width - 2 * size.width) / 3;
        const float column = i % 2 == 0 ? 1 : 2;
        // Rows count upward from the bottom: five entries make 3 rows, entry 0 goes to row 3 and
        // entry 4 to row 1.
        const float row = static_cast<float>(rows - i / 2);
        rowHeight = size.height + kRowGap;
        cell->setPosition(column * (gap + size.width), row * rowHeight);
        container->addChild(cell);
    }
    const float height = static_cast<float>(rows) * rowHeight;
    scroll_->setContentSize(lumen::Size(view.width, height));
    // Lines the content's top up with the view's top: content 500 high in a view of 300 gets
    // offset -200, and shorter content gets a positive one.
    scroll_->setOffset(lumen::Point(0, view.height - height));
}

void DropShowViewLayer::on_done_click(lumen::Ref*, unsigned) {
    lumen::Engine::current()->notifications().post(DropShowViewLayer_Done_Click);
    // Comes last, since removing the popup may free it.
    detach(true);
}

bool DropShowViewLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("name_ttf", lumen::Label, name_ttf_);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    LAYOUT_MEMBER("m_pDoneBtn", lumen::Button, m_pDoneBtn_);
    return true;
}

lumen::SEL_Control DropShowViewLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_done_click", DropShowViewLayer::on_done_click);
    return nullptr;
}
