/*
 * Runs the chip page as a loop of query and answer. Entering the stage subscribes to the
 * notifications, loads the icon sheet and asks ItemLogic for the chips; the list notification then
 * hands the stacks to the list and reloads the rows. A row's sell notification opens the sale
 * popup on that row's stack. The popup's success notification sends the query again, so the page
 * redraws from a new answer.
 */
#include "GameScene/CenterLayer/ItemChipLayer.h"

#include "GameScene/CenterLayer/ItemChipSellLayer.h"
#include "GameScene/CenterLayer/ItemPieceCell.h"
#include "Logic/ItemLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "engine/core/Engine.h"

namespace {

// Both observeAll in onEnter and stopObservingAll in onExit read this table, so an entry added
// here is subscribed and dropped in step.
const ObservedNotification kObserved[] = {
    {ITEMLOGIC_ITEM_CHIP_LIST_NOTIFICATION, notification_selector(ItemChipLayer::process_item_list)},
    {ITEM_PIECE_SELL_NOTIFICATION, notification_selector(ItemChipLayer::on_sell_item_click)},
    {ItemChipSellLayer_PROCESS_USE_ITEM_SUCCESS, notification_selector(ItemChipLayer::on_use_item_process_callback)},
};

}  // namespace

ItemChipLayer::~ItemChipLayer() = default;

bool ItemChipLayer::init() {
    if (!LayoutListScreen::init()) return false;
    // The page has an empty list to show until the first answer arrives.
    setListArray(lumen::Array::create());
    return true;
}

lumen::Node* ItemChipLayer::createListRow() {
    return ItemPieceCell::createCCBNodeAndAnmitionmanage("ItemPieceCell", "ItemPieceCell");
}

void ItemChipLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<ItemPieceCell*>(node);
    if (row == nullptr) return;
    row->set_item_chip_object(lumen::as<item_chip_pObject>(element));
    row->upload_value();
}

void ItemChipLayer::on_item_click(lumen::Ref*, unsigned) { BagTabs::openItems(); }
void ItemChipLayer::on_compose_click(lumen::Ref*, unsigned) { BagTabs::openCompose(); }
void ItemChipLayer::on_back_click(lumen::Ref*, unsigned) { BagTabs::goHome(); }
// The item page opens the chips from its handler of this name; on the chip page itself there is
// nowhere to go.
void ItemChipLayer::on_piece_click(lumen::Ref*, unsigned) {}

void ItemChipLayer::on_sell_item_click(lumen::Ref* object) {
    // The object is the row that posted the notification. Any other object, or a row without a
    // stack, opens nothing.
    auto* row = dynamic_cast<ItemPieceCell*>(object);
    item_chip_pObject* stack = row != nullptr ? row->get_item_chip_object() : nullptr;
    if (stack == nullptr) return;
    ItemChipSellLayer* popup =
        ItemChipSellLayer::createCCBNodeAndAnmitionmanage(ItemChipSellLayer::kFile, ItemChipSellLayer::kFile);
    LM_GUARD(popup != nullptr);
    popup->set_item_object(stack);
    addChild(popup, kSaleZ);
}

void ItemChipLayer::on_use_item_process_callback(lumen::Ref*) { ItemLogic::share()->query_item_chip_list(); }

void ItemChipLayer::process_item_list(lumen::Ref*) {
    lumen::Array* stacks = ItemLogic::share()->get_item_chip_list();
    // A null list is shown as an empty one, so no stacks of the previous answer stay on the page.
    setListArray(stacks != nullptr ? stacks : lumen::Array::create());
    reloadList();
}

bool ItemChipLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    LAYOUT_MEMBER("item_count_ttf", lumen::Label, item_count_ttf_);
    return true;
}

lumen::SEL_Control ItemChipLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_item_click", ItemChipLayer::on_item_click);
    LAYOUT_HANDLER("on_compose_click", ItemChipLayer::on_compose_click);
    LAYOUT_HANDLER("on_back_click", ItemChipLayer::on_back_click);
    LAYOUT_HANDLER("on_piece_click", ItemChipLayer::on_piece_click);
    return nullptr;
}

void ItemChipLayer::onEnter() {
    LayoutListScreen::onEnter();
    lumen::Engine* engine = lumen::Engine::current();
    // Subscribed before the query below, so that even an answer posted at once is heard.
    observeAll(this, kObserved);
    // The chips' icons, held while the page is on the stage (one load, one
    // unload: another page's own hold survives this page).
    if (!sheet_loaded_) sheet_loaded_ = engine->frames().loadSheet(kIconSheet);
    ItemLogic::share()->query_item_chip_list();
}

void ItemChipLayer::onExit() {
    if (lumen::Engine* engine = lumen::Engine::current()) {
        stopObservingAll(this, kObserved);
        if (sheet_loaded_) engine->frames().unloadSheet(kIconSheet);
        // Cleared so that the next onEnter loads the sheet again.
        sheet_loaded_ = false;
    }
    LayoutListScreen::onExit();
}
