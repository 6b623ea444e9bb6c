/*
 * Shows the player's item stacks as CoreData holds them. Entering the stage, an item-list answer
 * and a successful use each take the list again and redraw the fill and the table. Use and sell
 * notifications carry the row that was tapped, and its stack goes to a count picker added over the
 * page. After a use the picker itself comes back as the notification's object, and its stack's
 * config row supplies the alert's text. The observers and the request registration last from
 * onEnter to onExit.
 */
#include "GameScene/CenterLayer/ItemListLayer.h"

#include "Alert/AlertOneButtonNode.h"
#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/ItemSellLayer.h"
#include "GameScene/CenterLayer/ItemUseCell.h"
#include "GameScene/CenterLayer/ItemUseLayer.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/RequestManager.h"
#include "Util/TextFormat.h"
#include "engine/core/Engine.h"
#include "engine/ui/TableView.h"

namespace {

// The bag's fill: stacks held of the bag's capacity.
constexpr const char* kFillFormat = "%d/%d";
// What a use gave: the item's name, then for usage types 1 to 19 what it
// gives and how much.
constexpr const char* kUsedGiving = "恭喜您成功使用%s! %s %d";
constexpr const char* kUsed = "恭喜您成功使用%s!";
constexpr const char* kUsedTitle = "提示";
constexpr const char* kUsedButton = "确定";
constexpr int kLastGivingUsage = 19;
// The texts of usage types 1 to 7.
constexpr int kFirstUsageText = 644601;
constexpr int kLastTextedUsage = 7;

const ObservedNotification kObserved[] = {
    {ITEMUSECELL_ON_USE_CLICK, notification_selector(ItemListLayer::on_use_callback)},
    {ITEMUSECELL_ON_SELL_CLICK, notification_selector(ItemListLayer::on_sell_item_callback)},
    {ITEMUSELAYER_PROCESS_USE_ITEM_SUCCESS, notification_selector(ItemListLayer::on_use_item_process_callback)},
};

// A missing list becomes an empty array, because upload_value counts the list without a null
// check.
lumen::Array* playerItems() {
    lumen::Array* items = CoreData::shareCoreData()->get_my_item_list();
    return items != nullptr ? items : lumen::Array::create();
}

// Gives null both for an object that is no ItemUseCell and for a row without a stack, so the
// callbacks need only one check.
item_pObject* itemOfRow(lumen::Ref* object) {
    auto* row = dynamic_cast<ItemUseCell*>(object);
    return row != nullptr ? row->get_item_object() : nullptr;
}

}  // namespace

ItemListLayer::~ItemListLayer() = default;

bool ItemListLayer::init() {
    if (!LayoutListScreen::init()) return false;
    setListArray(lumen::Array::create());
    return true;
}

// Set the list first: the label's count and the rows both come from listArray(). Without role
// detail the capacity is 0, so three stacks read "3/0".
void ItemListLayer::upload_value() {
    role_detail_pObject* detail = CoreData::shareCoreData()->get_my_role_detail();
    const int capacity = detail != nullptr ? detail->get_max_item() : 0;
    if (item_count_ttf_) {
        item_count_ttf_->setString(TextFormat::fill(kFillFormat, {static_cast<int>(listArray()->count()), capacity}));
    }
    reloadList();
}

std::string ItemListLayer::get_item_usage_type(int usageType) {
    // Types 1 to 7 have consecutive ids: type 1 gives 644601 and type 7 gives 644601 + 7 - 1 =
    // 644607. Types 0 and 8 give id 0.
    const int text = usageType >= 1 && usageType <= kLastTextedUsage ? kFirstUsageText + usageType - 1 : 0;
    return StringConfig::shareConfig()->getString(text);
}

// The last element of the list is the top row, so moving a stack to the top means appending it.
// With four stacks and the guide item at index 1, the item goes to index 3 and the others keep
// their order.
lumen::Node* ItemListLayer::loadNewbieGuideItemCell() {
    lumen::Array* list = listArray();
    for (size_t i = 0; i < list->count(); ++i) {
        auto* item = lumen::as<item_pObject>(list->at(i));
        if (item == nullptr || item->get_item_type() != kGuideItemType) continue;
        // Kept while it is out of the list, which may hold its only reference.
        lumen::RefPtr<item_pObject> moved(item);
        list->removeAt(i);
        list->append(moved.get());
        // The table is reloaded before the cell lookup below, so the cell found there belongs to
        // the new order.
        reloadList();
        // One stack is moved at most. Going on would also meet the moved stack again at the end of
        // the list.
        break;
    }
    // The empty check must come before count() - 1, which would wrap around on an unsigned 0.
    if (tableView() == nullptr || list->count() == 0) return nullptr;
    lumen::TableViewCell* top = tableView()->liveCell(list->count() - 1);
    // The row node is a child of the table cell, found by the tag the list gives its rows.
    return top != nullptr ? top->childByTag(listRowTag()) : nullptr;
}

lumen::Node* ItemListLayer::createListRow() {
    return ItemUseCell::createCCBNodeAndAnmitionmanage("ItemUseCell", "ItemUseCell");
}

void ItemListLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<ItemUseCell*>(node);
    if (row == nullptr) return;
    row->set_item_object(lumen::as<item_pObject>(element));
    row->setTipParent(this);
    row->upload_value();
}

void ItemListLayer::on_piece_click(lumen::Ref*, unsigned) { BagTabs::openChips(); }
void ItemListLayer::on_compose_click(lumen::Ref*, unsigned) { BagTabs::openCompose(); }
void ItemListLayer::on_equip_click(lumen::Ref*, unsigned) { BagTabs::openEquipment(); }
void ItemListLayer::on_back_click(lumen::Ref*, unsigned) { BagTabs::goHome(); }
void ItemListLayer::on_item_click(lumen::Ref*, unsigned) {}
void ItemListLayer::on_add_item_count_click(lumen::Ref*, unsigned) {}

void ItemListLayer::on_use_callback(lumen::Ref* object) {
    item_pObject* item = itemOfRow(object);
    // A stack is required before a picker is built, so a stray notification opens nothing.
    if (item == nullptr) return;
    ItemUseLayer* picker = ItemUseLayer::createCCBNodeAndAnmitionmanage(ItemUseLayer::kFile, ItemUseLayer::kFile);
    LM_GUARD(picker != nullptr);
    picker->set_item_object(item);
    addChild(picker, 0, kUsePickerTag);
}

void ItemListLayer::on_sell_item_callback(lumen::Ref* object) {
    item_pObject* item = itemOfRow(object);
    if (item == nullptr) return;
    ItemSellLayer* picker = ItemSellLayer::createCCBNodeAndAnmitionmanage(ItemSellLayer::kFile, ItemSellLayer::kFile);
    LM_GUARD(picker != nullptr);
    picker->set_item_object(item);
    addChild(picker, kSalePickerZ);
}

void ItemListLayer::on_use_item_process_callback(lumen::Ref* object) {
    // The page is refreshed before the object is examined. If the picker, its stack or the config
    // row is missing, the new list and fill are still shown and only the alert is left out.
    setListArray(playerItems());
    upload_value();
    auto* picker = dynamic_cast<ItemUseLayer*>(object);
    item_pObject* item = picker != nullptr ? picker->get_item_object() : nullptr;
    item_typeObject* kind = item != nullptr ? item->get_item_config() : nullptr;
    if (kind == nullptr) return;
    const std::string name = StringConfig::shareConfig()->getString(kind->getitem_type_name());
    const int usage = kind->getitem_type_usage_type();
    const std::string message =
        usage >= 1 && usage <= kLastGivingUsage
            ? TextFormat::fill(kUsedGiving, {name, get_item_usage_type(usage), kind->getitem_type_usage_value()})
            : TextFormat::fill(kUsed, {name});
    AlertOneButtonNode* alert = AlertOneButtonNode::alertMessage(kUsedTitle, message, kUsedButton);
    if (alert != nullptr) alert->show();
}

// Neither argument is read: the answer only signals that the stacks should be taken from CoreData
// again.
void ItemListLayer::process_item_list(lumen::Ref*, lumen::Ref*) {
    setListArray(playerItems());
    upload_value();
}

bool ItemListLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("item_count_ttf", lumen::Label, item_count_ttf_);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

lumen::SEL_Control ItemListLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_piece_click", ItemListLayer::on_piece_click);
    LAYOUT_HANDLER("on_compose_click", ItemListLayer::on_compose_click);
    LAYOUT_HANDLER("on_equip_click", ItemListLayer::on_equip_click);
    LAYOUT_HANDLER("on_back_click", ItemListLayer::on_back_click);
    LAYOUT_HANDLER("on_item_click", ItemListLayer::on_item_click);
    LAYOUT_HANDLER("on_add_item_count_click", ItemListLayer::on_add_item_count_click);
    return nullptr;
}

void ItemListLayer::onEnter() {
    LayoutListScreen::onEnter();
    lumen::Engine* engine = lumen::Engine::current();
    QueryActionManage::shareManager()->register_target_query_role_item_list_ids(
        this, sinvocation_selector(ItemListLayer::process_item_list));
    observeAll(this, kObserved);
    // Held while the page is on the stage; one load against one unload.
    if (!sheet_loaded_) sheet_loaded_ = engine->frames().loadSheet(kIconSheet);
    // Draws what CoreData already holds without waiting for an answer. The sheet is loaded by now,
    // so its frames are available while the rows are filled.
    setListArray(playerItems());
    upload_value();
}

void ItemListLayer::onExit() {
    if (lumen::Engine* engine = lumen::Engine::current()) {
        stopObservingAll(this, kObserved);
        // Sheet and texture are released only if this page's own load succeeded.
        if (sheet_loaded_) {
            engine->frames().unloadSheet(kIconSheet);
            // Only the cache's hold: frames still in use keep their texture.
            engine->textures().unload(kIconTexture);
        }
        sheet_loaded_ = false;
    }
    // Leaving the stage never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    LayoutListScreen::onExit();
}
