/*
 * Runs the card list screen, with its profession filters, its sell mode and the ways into the card
 * popups. get_table_list copies the matching cards from CoreData into a sorted array, and
 * reloadList has fillListRow draw them. Rows post notifications with themselves as the object, and
 * the handlers take the card from the row. In sell mode the chosen cards, their marks and the gold
 * total change together, and all are emptied when the sale is reported done. Opening a popup turns
 * the table's touch off, and openTableView turns it on again.
 */
#include "GameScene/CenterLayer/CardSelectLayer.h"

#include <algorithm>

#include "ControllScene/GuideTags.h"
#include "GameData/CardConfig.h"
#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/CardQualityLayer.h"
#include "GameScene/CenterLayer/CardUpgradeLayer.h"
#include "GameScene/CenterLayer/TeamSelectCell.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/CardLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PoCpp/card_pObject.h"
#include "Util/NodexUtil.h"
#include "Util/TextFormat.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"

namespace {

constexpr const char* kRowFile = "TeamSelectCell";
constexpr const char* kHubFile = "CardEquipLayer";
constexpr const char* kLevelUpFile = "CardUpgradeLayer";
constexpr const char* kQualityFile = "CardQualityLayer";
constexpr const char* kHomeFile = "HomePageLayer";
// The hub lies above the bottom bar, as the list does.
constexpr int kHubZ = 4;
// The rows listed, out of the most the role's level lets it hold.
constexpr const char* kCardCountFormat = "%d/%d";

// onEnter and onExit both walk this table, so an entry added here is observed and released without
// further code.
const ObservedNotification kObserved[] = {
    {TEAMSELECTCELL_ON_CARD_CLICK, notification_selector(CardSelectLayer::on_card_click)},
    {TEAMSELECTCELL_ON_SELECT_CLICK, notification_selector(CardSelectLayer::cardSelectSell)},
    {card_levelUp_click, notification_selector(CardSelectLayer::loadCardLevelUplayer)},
    {card_qualityUp_click, notification_selector(CardSelectLayer::loadCardQualityUplayer)},
    {cardSelectLayer_open_tableview, notification_selector(CardSelectLayer::openTableView)},
    {CARDLOGIC_SELL_CARD_TO_SYSTEM_NOTIFICATION, notification_selector(CardSelectLayer::cardSellCallBack)},
};

// What a card sells for: the gold of its quality and level.
int salePrice(const card_pObject* card) {
    return CardConfig::shareConfig()->query_card_level_for_gold(card->quality(), card->get_level());
}

// The card of a row that posted, or null for any other object.
card_pObject* rowCard(lumen::Ref* object) {
    // dynamic_cast gives null for a null object as well as for one of another class, so callers
    // need only test the card.
    auto* row = dynamic_cast<TeamSelectCell*>(object);
    return row != nullptr ? row->get_card_type_object() : nullptr;
}

void showNode(lumen::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void enable(lumen::Button* button, bool on) {
    if (button != nullptr) button->setEnabled(on);
}

}  // namespace

CardSelectLayer::~CardSelectLayer() = default;

bool CardSelectLayer::init() {
    if (!LayoutListScreen::init()) return false;
    // A null list makes an empty one. It and the dictionary must exist before a row is filled in
    // sell mode or a card is chosen, as neither is tested for null there.
    set_sell_list(nullptr);
    select_state_ = lumen::Dictionary::create();
    get_table_list(SCREENING_ALL);
    return true;
}

void CardSelectLayer::set_table_list(lumen::Array* list) {
    // Null turns into an empty array, which lets the row and count code use the list without a
    // test.
    setListArray(list != nullptr ? list : lumen::Array::create());
}

void CardSelectLayer::set_sell_list(lumen::Array* list) {
    sell_list_ = list != nullptr ? list : lumen::Array::create();
}

bool CardSelectLayer::passesScreening(const card_pObject* card, ScreeningType filter) {
    if (filter == SCREENING_ALL) return true;
    const card_typeObject* type = card->get_config();
    // A card without a config has no profession to compare, so it is listed only under
    // SCREENING_ALL.
    return type != nullptr && type->getcard_type_profession() == filter;
}

void CardSelectLayer::get_table_list(ScreeningType filter) {
    // Remembered so that entering sell mode, finishing a sale and closing a popup all rebuild the
    // list under the filter in use.
    screening_ = filter;
    // A new array, so the sort below orders only the rows and leaves the player's own list as it
    // was.
    lumen::Array* rows = lumen::Array::create();
    lumen::Array* cards = CoreData::shareCoreData()->get_my_card_list();
    for (size_t i = 0; cards != nullptr && i < cards->count(); ++i) {
        auto* card = cards->at<card_pObject>(i);
        if (card == nullptr || !passesScreening(card, filter)) continue;
        if (sell_mode_ && card->get_in_team() != 0) continue;  // a team's card is never sold
        rows->append(card);
    }
    // One order for both modes: std::sort is not stable, so a second pass
    // by quality would shuffle the levels it was meant to keep.
    std::sort(rows->data(), rows->data() + rows->count(), card_pObject::sort_card_by_quality);
    set_table_list(rows);
}

void CardSelectLayer::applyFilter(ScreeningType filter) {
    // This call only replaces the array; the rows on screen stay old until reloadList.
    get_table_list(filter);
    reloadList();
}

void CardSelectLayer::initSelectState() {
    // Works on the rows listed now, so the list has to be rebuilt first.
    for (lumen::Ref* element : *get_table_list()) setChosen(static_cast<card_pObject*>(element), false);
}

bool CardSelectLayer::isChosen(const card_pObject* card) const {
    // Keyed by id, so a mark outlasts a replaced record, a row that scrolls away and a change of
    // filter. A card with no entry counts as not chosen.
    auto* state = select_state_->get<lumen::Integer>(lumen::Dictionary::key(card->get_id()));
    return state != nullptr && state->value() != 0;
}

void CardSelectLayer::setChosen(const card_pObject* card, bool chosen) {
    select_state_->set(lumen::Dictionary::key(card->get_id()), lumen::Integer::create(chosen ? 1 : 0));
}

// --- the rows

lumen::Node* CardSelectLayer::createListRow() {
    return TeamSelectCell::createCCBNodeAndAnmitionmanage(kRowFile, kRowFile);
}

void CardSelectLayer::fillListRow(lumen::Node* node, lumen::Ref*, size_t index) {
    auto* row = dynamic_cast<TeamSelectCell*>(node);
    lumen::Array* list = get_table_list();
    // The index test also keeps the subtraction below from wrapping, as the count is unsigned.
    // With 5 cards, index 0 shows list entry 4 and index 4 shows entry 0; with none, every index
    // returns here.
    if (row == nullptr || index >= list->count()) return;
    // The table fills from the bottom: its top cell shows the first card.
    auto* card = list->at<card_pObject>(list->count() - 1 - index);
    if (card == nullptr) return;
    row->set_card_type_object(card);
    row->setCellBtnVisiable(!sell_mode_);
    row->upload_value();
    // Set on every fill, to false as well, so a row used again for another card does not keep the
    // earlier mark.
    row->setSellState(sell_mode_ && isChosen(card));
}

// --- the buttons

void CardSelectLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer::shareScene()->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage(kHomeFile, kHomeFile),
                                           GameLayer::kHomeZ);
}

void CardSelectLayer::on_all_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_ALL); }
void CardSelectLayer::on_attact_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_ATTACK); }
void CardSelectLayer::on_speed_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_SPEED); }
void CardSelectLayer::on_defend_click(lumen::Ref*, unsigned) { applyFilter(SCREENING_DEFENCE); }

void CardSelectLayer::on_sell_click(lumen::Ref*, unsigned) {
    // A second press would clear the marks while the sell list and the gold total kept their
    // contents.
    if (sell_mode_) return;
    // Set before the rebuild below, because get_table_list leaves out team cards only in this
    // mode.
    sell_mode_ = true;
    showNode(m_pConfirmBtn_.get(), true);
    // Shown but disabled: cardSelectSell enables it once a card is chosen.
    enable(m_pConfirmBtn_.get(), false);
    enable(m_pSellBtn_.get(), false);
    showNode(m_pSellLableNode_.get(), true);
    // The choices and the total are empty here: the last sale emptied them.
    get_table_list(screening_);
    // Comes after the rebuild, which sets the rows to mark, and before the reload, which draws the
    // marks.
    initSelectState();
    reloadList();
}

void CardSelectLayer::on_confirm_click(lumen::Ref*, unsigned) {
    // Only ids are sent. The choices stay as they are until cardSellCallBack, so a sale that does
    // not go through leaves them in place.
    lumen::Array* ids = lumen::Array::create();
    for (lumen::Ref* element : *sell_list_)
        ids->append(lumen::Integer::create(static_cast<card_pObject*>(element)->get_id()));
    // The screen changes once the server has taken the sale.
    CardLogic::share()->action_sell_card_to_system(ids);
}

// --- the notifications

void CardSelectLayer::on_card_click(lumen::Ref* object) {
    card_pObject* card = rowCard(object);
    if (card == nullptr) return;
    CardEquipLayer* hub = CardEquipLayer::createCCBNodeAndAnmitionmanage(kHubFile, kHubFile);
    if (hub == nullptr) return;
    // The hub gets its card before it is handed to the scene.
    hub->set_card_object(card);
    GameLayer::shareScene()->replayerLayer(hub, kHubZ);
}

void CardSelectLayer::cardSelectSell(lumen::Ref* object) {
    // A select click counts only in sell mode.
    if (!sell_mode_) return;
    auto* row = dynamic_cast<TeamSelectCell*>(object);
    card_pObject* card = rowCard(object);
    // A card that is not null proves that the cast to a row worked too, so row needs no test of
    // its own below.
    if (card == nullptr) return;
    const int price = salePrice(card);
    // The row's own mark decides the direction. Each branch then updates the total, the list, the
    // row and the stored mark, which have to agree when the row is filled again.
    if (row->isSelected()) {
        // The price is worked out afresh, so it can differ from the one added if the card's level
        // or quality has changed. A total of 300 less 120 gives 180; a price above the total gives
        // 0, not a negative sum.
        sell_gold_ = std::max(sell_gold_ - price, 0);
        // By id: a merge may have replaced the record chosen with a new one.
        for (lumen::Ref* element : *sell_list_) {
            if (static_cast<card_pObject*>(element)->get_id() != card->get_id()) continue;
            // The loop has to end right after the removal, since the array it walks has just
            // changed.
            sell_list_->remove(element);
            break;
        }
        row->setSellState(false);
        setChosen(card, false);
    } else {
        sell_gold_ += price;
        sell_list_->append(card);
        row->setSellState(true);
        setChosen(card, true);
    }
    // Taking back the last choice disables the button again, so an empty sale cannot be confirmed.
    enable(m_pConfirmBtn_.get(), !sell_list_->empty());
    showSellGold();
}

void CardSelectLayer::loadCardLevelUplayer(lumen::Ref* object) {
    card_pObject* card = rowCard(object);
    if (card == nullptr) return;
    CardUpgradeLayer* popup = CardUpgradeLayer::createCCBNodeAndAnmitionmanage(kLevelUpFile, kLevelUpFile);
    if (popup == nullptr) return;
    // Turned off only once the popup exists; a failed creation would otherwise leave the list
    // locked with nothing to close.
    setTableTouch(false);
    popup->setCard(card);
    addChild(popup, 0, kGuideTargetTag);
}

void CardSelectLayer::loadCardQualityUplayer(lumen::Ref* object) {
    card_pObject* card = rowCard(object);
    if (card == nullptr) return;
    CardQualityLayer* popup = CardQualityLayer::createCCBNodeAndAnmitionmanage(kQualityFile, kQualityFile);
    if (popup == nullptr) return;
    // The list stays locked until the popup's back button posts cardSelectLayer_open_tableview,
    // which runs openTableView.
    setTableTouch(false);
    popup->setCard(card);
    addChild(popup);
}

void CardSelectLayer::openTableView(lumen::Ref*) {
    setTableTouch(true);
    // The rows are built again because a card's level or quality may have changed in the popup,
    // and with it the card's place in the order.
    applyFilter(screening_);
}

void CardSelectLayer::cardSellCallBack(lumen::Ref*) {
    // Cleared before the rebuild below, so that the team's cards are listed again.
    sell_mode_ = false;
    select_state_->clear();
    sell_list_->clear();
    showNode(m_pConfirmBtn_.get(), false);
    enable(m_pConfirmBtn_.get(), false);
    enable(m_pSellBtn_.get(), true);
    showNode(m_pSellLableNode_.get(), false);
    sell_gold_ = 0;
    showSellGold();
    // The sold cards are gone already: the reply's change set removed them.
    applyFilter(screening_);
    // Counts the rows of the rebuilt list, so it has to follow applyFilter.
    showCardCount();
}

void CardSelectLayer::showSellGold() {
    if (m_pSellGoldCount_) m_pSellGoldCount_->setString(NodexUtil::intValueToString(sell_gold_));
}

void CardSelectLayer::showCardCount() {
    if (!m_pCardCount_) return;
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    const role_expObject* level = role != nullptr ? role->get_exp_config() : nullptr;
    // Without a role or its level's config the limit prints as 0, so 12 rows give "12/0".
    const int most = level != nullptr ? level->getrole_exp_add_max_card_count() : 0;
    m_pCardCount_->setString(TextFormat::fill(kCardCountFormat, {static_cast<int>(get_table_list()->count()), most}));
}

void CardSelectLayer::setTableTouch(bool on) {
    // Does nothing while there is no table.
    if (tableView() != nullptr) tableView()->setTouchEnabled(on);
}

// --- the layout and the stage

bool CardSelectLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    LAYOUT_MEMBER("m_pSellLableNode", lumen::Node, m_pSellLableNode_);
    LAYOUT_MEMBER("m_pSellGoldCount", lumen::Label, m_pSellGoldCount_);
    LAYOUT_MEMBER("m_pCardCount", lumen::Label, m_pCardCount_);
    LAYOUT_MEMBER("m_pConfirmBtn", lumen::Button, m_pConfirmBtn_);
    LAYOUT_MEMBER("m_pSellBtn", lumen::Button, m_pSellBtn_);
    return true;
}

lumen::SEL_Control CardSelectLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", CardSelectLayer::on_back_click);
    LAYOUT_HANDLER("on_all_click", CardSelectLayer::on_all_click);
    LAYOUT_HANDLER("on_attact_click", CardSelectLayer::on_attact_click);
    LAYOUT_HANDLER("on_speed_click", CardSelectLayer::on_speed_click);
    LAYOUT_HANDLER("on_defend_click", CardSelectLayer::on_defend_click);
    LAYOUT_HANDLER("on_sell_click", CardSelectLayer::on_sell_click);
    LAYOUT_HANDLER("on_confirm_click", CardSelectLayer::on_confirm_click);
    // A name outside the list above gets no handler.
    return nullptr;
}

void CardSelectLayer::onEnter() {
    LayoutListScreen::onEnter();
    observeAll(this, kObserved);
    // init filled the list without writing the count, so it is first shown here and is refreshed
    // on each return to the stage.
    showCardCount();
}

void CardSelectLayer::onExit() {
    // Undoes onEnter in reverse: the observers go first, the base class last.
    stopObservingAll(this, kObserved);
    LayoutListScreen::onExit();
}
