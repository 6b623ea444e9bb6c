/*
 * Drives the compose page from notifications. The chip list's arrival redraws the current page
 * from ItemLogic; a row's compose notification sends its recipe id, and the answer opens an
 * ItemChipCompose popup, stops the table's touches and queries the chips again, which leads back
 * to the redraw. The popup's done notification restores the touches. curr_page_ ties these steps
 * together, since each redraw that no tab caused reads it.
 */
#include "GameScene/CenterLayer/ItemChipComposeLayer.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/BagTabs.h"
#include "GameScene/CenterLayer/CardViewInfoLayer.h"
#include "GameScene/CenterLayer/ItemChipCompose.h"
#include "GameScene/CenterLayer/ItemPieceComposeCell.h"
#include "Logic/ItemLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"
#include "engine/ui/TableView.h"

namespace {

// The two row notifications carry the row itself, while the compose answer carries a boxed card
// type; each handler casts its object accordingly. The same table is used to stop observing on
// exit.
const ObservedNotification kObserved[] = {
    {ITEMLOGIC_ITEM_CHIP_LIST_NOTIFICATION, notification_selector(ItemChipComposeLayer::process_item_list)},
    {ITEMCOMPOSE_NOTIFICATION, notification_selector(ItemChipComposeLayer::on_compose_select_click)},
    {ITEMLOGIC_ITEM_COMPOSE_NOTIFICATION, notification_selector(ItemChipComposeLayer::process_compose_chip)},
    {ITEMCHIPCOMPOSE_ON_DONE_CLICK_NOTIFICATION,
     notification_selector(ItemChipComposeLayer::on_compos_message_close_backcall)},
    {ITEMCOMPOSECELL_SHOW_VIEW_NOTIFICATION,
     notification_selector(ItemChipComposeLayer::on_composecell_show_view_backcall)},
};

}  // namespace

ItemChipComposeLayer::~ItemChipComposeLayer() = default;

bool ItemChipComposeLayer::init() {
    if (!LayoutListScreen::init()) return false;
    // Gives the table a valid empty list until the first chip answer arrives.
    setListArray(lumen::Array::create());
    return true;
}

// The page is stored before the recipes are fetched, so a later chip answer redraws the page last
// chosen. After tab 3, for example, process_item_list calls showPage(3). A page without a list is
// shown empty.
void ItemChipComposeLayer::showPage(int page) {
    set_curr_page(page);
    lumen::Array* recipes = ItemLogic::share()->get_item_chip_compound(page);
    setListArray(recipes != nullptr ? recipes : lumen::Array::create());
    reloadList();
}

lumen::Node* ItemChipComposeLayer::createListRow() {
    return ItemPieceComposeCell::createCCBNodeAndAnmitionmanage("ItemPieceComposeCell", "ItemPieceComposeCell");
}

// The recipe stays in the row after drawing; the compose and view handlers below read it back from
// there.
void ItemChipComposeLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<ItemPieceComposeCell*>(node);
    if (row == nullptr) return;
    row->set_item_chip_object(lumen::as<item_chip_compoundObject>(element));
    row->upload_value();
}

void ItemChipComposeLayer::on_select_1_click(lumen::Ref*, unsigned) { showPage(1); }
void ItemChipComposeLayer::on_select_2_click(lumen::Ref*, unsigned) { showPage(2); }
void ItemChipComposeLayer::on_select_3_click(lumen::Ref*, unsigned) { showPage(3); }
void ItemChipComposeLayer::on_select_4_click(lumen::Ref*, unsigned) { showPage(4); }

void ItemChipComposeLayer::on_item_click(lumen::Ref*, unsigned) { BagTabs::openItems(); }

void ItemChipComposeLayer::on_piece_click(lumen::Ref*, unsigned) { BagTabs::openChips(); }

void ItemChipComposeLayer::on_equip_click(lumen::Ref*, unsigned) { BagTabs::openEquipment(); }

void ItemChipComposeLayer::on_back_click(lumen::Ref*, unsigned) { BagTabs::goHome(); }

void ItemChipComposeLayer::on_compose_click(lumen::Ref*, unsigned) {}

// Runs for the first query on entering and again for the one after each composition, so the reader
// stays on the same page while the counts change.
void ItemChipComposeLayer::process_item_list(lumen::Ref*) { showPage(curr_page_); }

// The recipe is read from the row when the notification arrives, so it is the one the row holds at
// that moment. A row without a recipe sends nothing.
void ItemChipComposeLayer::on_compose_select_click(lumen::Ref* object) {
    auto* row = dynamic_cast<ItemPieceComposeCell*>(object);
    item_chip_compoundObject* recipe = row != nullptr ? row->get_item_chip_object() : nullptr;
    if (recipe == nullptr) return;
    ItemLogic::share()->action_item_chip_compose(recipe->getitem_chip_compound_id());
}

void ItemChipComposeLayer::process_compose_chip(lumen::Ref* object) {
    auto* made = lumen::as<lumen::Integer>(object);
    const int cardType = made != nullptr ? made->value() : 0;
    // An object that isn't an Integer counts as 0, and any value below 1 opens no popup, leaves
    // the table's touches on and asks for no new list.
    if (cardType < 1) return;
    ItemChipCompose* popup =
        ItemChipCompose::createCCBNodeAndAnmitionmanage(ItemChipCompose::kFile, ItemChipCompose::kFile);
    LM_GUARD(popup != nullptr);
    popup->set_upload_view_card_id(cardType);
    addChild(popup, kResultZ);
    // Keeps the rows beneath the popup from taking touches, so no second composition starts from
    // them. Only the popup's done notification turns them on again in this class, so these two
    // must stay paired.
    setTableTouch(false);
    // The answer reloads the table under the open popup; the touch setting is changed separately,
    // when the popup is done.
    ItemLogic::share()->query_item_chip_list();
}

void ItemChipComposeLayer::on_compos_message_close_backcall(lumen::Ref*) { setTableTouch(true); }

void ItemChipComposeLayer::on_composecell_show_view_backcall(lumen::Ref* object) {
    auto* row = dynamic_cast<ItemPieceComposeCell*>(object);
    item_chip_compoundObject* recipe = row != nullptr ? row->get_item_chip_object() : nullptr;
    if (recipe == nullptr) return;
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    CardViewInfoLayer* viewer =
        CardViewInfoLayer::createCCBNodeAndAnmitionmanage("CardViewInfoLayer", "CardViewInfoLayer");
    LM_GUARD(viewer != nullptr);
    // The recipe's id doubles as the card type here, and the same id is what the compose action
    // sends. The two must stay equal for the viewer to show the card that the recipe makes.
    viewer->set_card_type(recipe->getitem_chip_compound_id());
    // The viewer goes on the in-game root, not on this page as the result popup does, so this page
    // doesn't own it and the table's touches are left as they are.
    game->addChild(viewer, kViewerZ);
}

// Does nothing while no table exists, so the popup handlers need no check of their own.
void ItemChipComposeLayer::setTableTouch(bool on) {
    if (tableView() != nullptr) tableView()->setTouchEnabled(on);
}

bool ItemChipComposeLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    LAYOUT_MEMBER("item_count_ttf", lumen::Label, item_count_ttf_);
    return true;
}

lumen::SEL_Control ItemChipComposeLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_1_click", ItemChipComposeLayer::on_select_1_click);
    LAYOUT_HANDLER("on_select_2_click", ItemChipComposeLayer::on_select_2_click);
    LAYOUT_HANDLER("on_select_3_click", ItemChipComposeLayer::on_select_3_click);
    LAYOUT_HANDLER("on_select_4_click", ItemChipComposeLayer::on_select_4_click);
    LAYOUT_HANDLER("on_item_click", ItemChipComposeLayer::on_item_click);
    LAYOUT_HANDLER("on_piece_click", ItemChipComposeLayer::on_piece_click);
    LAYOUT_HANDLER("on_equip_click", ItemChipComposeLayer::on_equip_click);
    LAYOUT_HANDLER("on_back_click", ItemChipComposeLayer::on_back_click);
    LAYOUT_HANDLER("on_compose_click", ItemChipComposeLayer::on_compose_click);
    return nullptr;
}

// Observers are in place before the query, so its answer can't be missed; until then the page
// shows the empty list from init, or on a later entry the recipes it had.
void ItemChipComposeLayer::onEnter() {
    LayoutListScreen::onEnter();
    observeAll(this, kObserved);
    ItemLogic::share()->query_item_chip_list();
}

// Undoes onEnter in reverse: observing stops before the base class leaves the stage.
void ItemChipComposeLayer::onExit() {
    stopObservingAll(this, kObserved);
    LayoutListScreen::onExit();
}
