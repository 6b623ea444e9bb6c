/*
 * Pages through the card table and keeps one box for the page on show. init loads the list and
 * works out the last page index; onEnter and the two page buttons lead to upload_value, which cuts
 * the page's ids from the list and swaps the box. Touches are passed on to that box, and a
 * selection comes back as a notification that opens the viewer. Pages are numbered from 0, and the
 * label adds 1.
 */
#include "GameScene/CenterLayer/HandBookLayer.h"

#include <algorithm>
#include <cstdio>

#include "GameData/CardConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardViewInfoLayer.h"
#include "GameScene/CenterLayer/HandBookBox.h"
#include "GameScene/HomePageLayer.h"
#include "NotificationNames.h"
#include "engine/base/Integer.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"

HandBookLayer::~HandBookLayer() = default;

bool HandBookLayer::init() {
    if (!LayoutNode::init()) return false;
    setTouchEnabled(true);
    CardConfig* cards = CardConfig::shareConfig();
    cards->load_card_type_list();
    set_card_type_list(cards->get_card_type_list());
    const int count = card_type_list_ ? static_cast<int>(card_type_list_->count()) : 0;
    // This is the index of the last page, not the number of pages: 16 card types give 15 / 16 = 0
    // and 17 give 16 / 16 = 1. An empty list gives 0 too, so there is still one page, with nothing
    // on it.
    set_page_max_count(count > 0 ? (count - 1) / kPageSize : 0);
    return true;
}

void HandBookLayer::upload_value() {
    if (page_count_ttf_) {
        char label[32];
        std::snprintf(label, sizeof label, "%d/%d", curr_page_count_ + 1, page_max_count_ + 1);
        page_count_ttf_->setString(label);
    }
    lumen::Array* ids = lumen::Array::create();
    if (card_type_list_) {
        const size_t first = static_cast<size_t>(curr_page_count_) * kPageSize;
        // With 20 card types, page 1 starts at 16 and ends at min(32, 20) = 20, so four ids are
        // taken.
        const size_t end = std::min(first + kPageSize, card_type_list_->count());
        for (size_t i = first; i < end; ++i) {
            if (auto* row = card_type_list_->at<card_typeObject>(i))
                ids->append(lumen::Integer::create(row->getcard_type_id()));
        }
    }
    if (box_ != nullptr) {
        // The old box finishes its slide and detaches itself in moveEnd. The pointer is cleared at
        // once, so touches no longer reach the leaving box and the pointer cannot outlive it.
        box_->moveTo();
        box_ = nullptr;
    }
    LM_GUARD(card_list_node_);
    box_ = HandBookBox::create_size(card_list_node_->contentSize());
    LM_GUARD(box_ != nullptr);
    box_->query_pdata(ids);
    card_list_node_->addChild(box_);
    box_->moveIn(lumen::Point(lumen::Engine::current()->director().visibleSize().width, 0), lumen::Point(0, 0));
}

void HandBookLayer::on_last_click(lumen::Ref*, unsigned) {
    if (curr_page_count_ <= 0) return;
    set_curr_page_count(curr_page_count_ - 1);
    upload_value();
}

void HandBookLayer::on_next_click(lumen::Ref*, unsigned) {
    // page_max_count_ is itself a valid page, so the step is refused on reaching it.
    if (curr_page_count_ >= page_max_count_) return;
    set_curr_page_count(curr_page_count_ + 1);
    upload_value();
}

void HandBookLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer"), kHomeZ);
}

void HandBookLayer::on_select_card_callback(lumen::Ref* object) {
    auto* type = dynamic_cast<lumen::Integer*>(object);
    LM_GUARD(type != nullptr);
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    CardViewInfoLayer* viewer =
        CardViewInfoLayer::createCCBNodeAndAnmitionmanage("CardViewInfoLayer", "CardViewInfoLayer");
    if (viewer == nullptr) return;
    // The type is set before the viewer is added, so it is in place when the viewer enters the
    // scene.
    viewer->set_card_type(type->value());
    game->addChild(viewer, kViewerZ);
}

void HandBookLayer::onTouchesBegan(const std::vector<lumen::Touch*>& touches) {
    // Only the first touch of an event is passed on, and none while there is no box.
    if (box_ != nullptr && !touches.empty()) box_->touch_began(touches.front());
}

void HandBookLayer::onTouchesMoved(const std::vector<lumen::Touch*>& touches) {
    if (box_ != nullptr && !touches.empty()) box_->touch_moved(touches.front());
}

void HandBookLayer::onTouchesEnded(const std::vector<lumen::Touch*>& touches) {
    if (box_ != nullptr && !touches.empty()) box_->touch_ended(touches.front());
}

void HandBookLayer::onEnter() {
    LayoutNode::onEnter();
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(HandBookLayer::on_select_card_callback), HANDBOOK_SELECT_CARD);
    // Runs on every entry, so coming back to the scene rebuilds the box for the page that was last
    // shown.
    upload_value();
}

void HandBookLayer::onExit() {
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, HANDBOOK_SELECT_CARD);
    }
    LayoutNode::onExit();
}

bool HandBookLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    // The strings have to match the node names in the layout. A member that is not bound stays
    // null, hence the tests in upload_value.
    LAYOUT_MEMBER("card_list_node", lumen::Node, card_list_node_);
    LAYOUT_MEMBER("page_count_ttf", lumen::Label, page_count_ttf_);
    return true;
}

lumen::SEL_Control HandBookLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", HandBookLayer::on_back_click);
    LAYOUT_HANDLER("on_last_click", HandBookLayer::on_last_click);
    LAYOUT_HANDLER("on_next_click", HandBookLayer::on_next_click);
    return nullptr;
}
