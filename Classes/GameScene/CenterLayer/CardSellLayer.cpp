/*
 * Turns the player's cards into sorted, filtered table rows. init prepares the unfiltered rows,
 * and the filter buttons go through applyFilter, which rebuilds the rows and then reloads the
 * table. The table itself is made in onNodeLoaded, at the layout node that assignMember has bound
 * by then. While on stage, the layer observes the rows' card clicks through a handler that does
 * nothing.
 */
#include "GameScene/CenterLayer/CardSellLayer.h"

#include <algorithm>

#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/CardSelectLayer.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "engine/core/Engine.h"

namespace {

constexpr const char* kRowFile = "TeamSelectCell";

}  // namespace

CardSellLayer::~CardSellLayer() = default;

bool CardSellLayer::init() {
    if (!LayoutListScreen::init()) return false;
    get_table_list(SCREENING_ALL);
    return true;
}

// Collects into a new array, so the sorting below leaves the order of the player's own list alone.
// A missing card list gives an empty table, and null entries are skipped.
void CardSellLayer::get_table_list(ScreeningType filter) {
    lumen::Array* rows = lumen::Array::create();
    lumen::Array* cards = CoreData::shareCoreData()->get_my_card_list();
    for (size_t i = 0; cards != nullptr && i < cards->count(); ++i) {
        auto* card = cards->at<card_pObject>(i);
        if (card != nullptr && CardSelectLayer::passesScreening(card, filter)) rows->append(card);
    }
    // By level, then by quality keeping the levels' order among equals.
    std::stable_sort(rows->data(), rows->data() + rows->count(), card_pObject::sort_in_level);
    // This pass must come second and must be stable. Lowest first, quality 2 level 5, quality 1
    // level 9 and quality 2 level 3 become levels 3, 5, 9 after the first pass, then quality 1
    // level 9, quality 2 level 3, quality 2 level 5.
    std::stable_sort(rows->data(), rows->data() + rows->count(), card_pObject::sort_in_quality);
    setListArray(rows);
}

void CardSellLayer::applyFilter(ScreeningType filter) {
    get_table_list(filter);
    reloadList();
}

void CardSellLayer::on_back_click(lumen::Ref*, unsigned) { detach(true); }
void CardSellLayer::on_all_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_ALL); }
void CardSellLayer::on_attact_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_ATTACK); }
void CardSellLayer::on_speed_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_SPEED); }
void CardSellLayer::on_defend_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_DEFENCE); }
void CardSellLayer::on_card_click(lumen::Ref*) {}

lumen::Node* CardSellLayer::createListRow() {
    return TeamSelectCell::createCCBNodeAndAnmitionmanage(kRowFile, kRowFile);
}

// The card is set before upload_value, which takes no argument and so relies on it. A row or
// element of another type is left untouched.
void CardSellLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<TeamSelectCell*>(node);
    auto* card = lumen::as<card_pObject>(element);
    if (row == nullptr || card == nullptr) return;
    row->set_card_type_object(card);
    row->upload_value();
}

bool CardSellLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

lumen::SEL_Control CardSellLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", CardSellLayer::on_back_click);
    LAYOUT_HANDLER("on_all_click", CardSellLayer::on_all_click);
    LAYOUT_HANDLER("on_attact_click", CardSellLayer::on_attact_click);
    LAYOUT_HANDLER("on_speed_click", CardSellLayer::on_speed_click);
    LAYOUT_HANDLER("on_defend_click", CardSellLayer::on_defend_click);
    return nullptr;
}

// Without a bound table_node no table is built.
void CardSellLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (table_node_) buildTableAt(table_node_.get());
}

void CardSellLayer::onEnter() {
    LayoutListScreen::onEnter();
    lumen::Engine::current()->notifications().addObserver(this, notification_selector(CardSellLayer::on_card_click),
                                                          TEAMSELECTCELL_ON_CARD_CLICK);
}

void CardSellLayer::onExit() {
    lumen::Engine::current()->notifications().removeObserver(this, TEAMSELECTCELL_ON_CARD_CLICK);
    LayoutListScreen::onExit();
}
