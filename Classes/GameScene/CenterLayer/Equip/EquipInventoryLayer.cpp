/*
 * Fills the bag's equipment page from the player's pieces and lets some of them be sold.
 * upload_value takes the list from CoreData, sets the count and reloads the table; createListRow
 * and fillListRow then supply and fill the rows. A tapped row arrives as a notification and goes
 * to sale_, which keeps the ticks and the total, and the server's reply ends in a new
 * upload_value. onEnter sets up the observer, the reply handler and the frame sheets, and onExit
 * takes all of them back.
 */
#include "GameScene/CenterLayer/Equip/EquipInventoryLayer.h"

#include "GameData/CoreData.h"
#include "GameScene/CenterLayer/BagTabs.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchCell.h"
#include "NotificationNames.h"
#include "PoCpp/equip_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/RequestManager.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kRowFile = "EquipSwitchCell";
const char* const kSellReply = KIND_KEY(ACTION_EQUIP_SELL);

}  // namespace

EquipInventoryLayer::~EquipInventoryLayer() = default;

bool EquipInventoryLayer::init() {
    if (!LayoutListScreen::init()) return false;
    // The list is an empty array from the start, never null; the player's pieces come in with
    // onEnter.
    setListArray(lumen::Array::create());
    return true;
}

void EquipInventoryLayer::upload_value() {
    lumen::Array* pieces = CoreData::shareCoreData()->get_my_equip_list();
    // A missing list counts as an empty one, so the page shows 0 and no rows.
    if (pieces == nullptr) pieces = lumen::Array::create();
    if (sale_.active()) {
        // Worn pieces cannot be sold.
        lumen::Array* unworn = lumen::Array::create();
        for (size_t i = 0; i < pieces->count(); ++i) {
            auto* piece = lumen::as<equip_pObject>(pieces->at(i));
            if (piece != nullptr && piece->get_card_id() == 0) unworn->append(piece);
        }
        // Only the local pointer moves to the filtered copy; the player's own list keeps its worn
        // pieces.
        pieces = unworn;
    }
    setListArray(pieces);
    // The count follows the filter: with 12 pieces, 3 of them worn, it reads 12, and 9 in sell
    // mode.
    if (item_count_ttf_) item_count_ttf_->setString(NodexUtil::intValueToString(static_cast<int>(pieces->count())));
    reloadList();
}

lumen::Node* EquipInventoryLayer::createListRow() {
    return EquipSwitchCell::createCCBNodeAndAnmitionmanage(kRowFile, kRowFile);
}

// Sets the buttons, the piece and the tick on each call, for the off state too, so a row filled
// again for another piece keeps nothing of the former one.
void EquipInventoryLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<EquipSwitchCell*>(node);
    if (row == nullptr) return;
    auto* piece = lumen::as<equip_pObject>(element);
    row->set_cell_type(EquipSwitchCell::kPlainCell);
    row->setCellBtnVisiable(!sale_.active());
    row->set_equip_object(piece);
    // The tick is looked up by piece id and not by row index, so it stays with its piece when a
    // reload moves that piece to another row.
    const bool ticked = sale_.active() && piece != nullptr && sale_.isTicked(piece->get_id());
    lumen::logDebug("set cell visible %d", ticked ? 1 : 0);
    row->setSellState(ticked);
    row->upload_value();
}

void EquipInventoryLayer::on_item_click(lumen::Ref*, unsigned) { BagTabs::openItems(); }

void EquipInventoryLayer::on_compose_click(lumen::Ref*, unsigned) { BagTabs::openCompose(); }

void EquipInventoryLayer::on_back_click(lumen::Ref*, unsigned) { BagTabs::goHome(); }

void EquipInventoryLayer::on_sell_click(lumen::Ref*, unsigned) {
    // begin() is true only on the change into sell mode, so a second tap does not rebuild the
    // list.
    if (sale_.begin()) upload_value();
}

void EquipInventoryLayer::on_confirm_click(lumen::Ref*, unsigned) { sale_.confirm(); }

void EquipInventoryLayer::equip_cell_select_sell(lumen::Ref* object) {
    // The cast gives null for a sender of another type, and toggle ignores null.
    sale_.toggle(dynamic_cast<EquipSwitchCell*>(object));
}

void EquipInventoryLayer::process_equip_sell(lumen::Ref*, lumen::Ref* result) {
    // The change set has taken the sold pieces out of the player state; a
    // refusal keeps the ticks for another try.
    sale_.finish(result);
    // Runs after a refusal too: the rows are filled again and read their ticks back from sale_.
    upload_value();
}

bool EquipInventoryLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("item_count_ttf", lumen::Label, item_count_ttf_);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    LAYOUT_MEMBER("m_pSellLableNode", lumen::Node, m_pSellLableNode_);
    LAYOUT_MEMBER("m_pSellGoldCount", lumen::Label, m_pSellGoldCount_);
    LAYOUT_MEMBER("m_pConfirmBtn", lumen::Button, m_pConfirmBtn_);
    LAYOUT_MEMBER("m_pSellBtn", lumen::Button, m_pSellBtn_);
    return true;
}

lumen::SEL_Control EquipInventoryLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_item_click", EquipInventoryLayer::on_item_click);
    LAYOUT_HANDLER("on_compose_click", EquipInventoryLayer::on_compose_click);
    LAYOUT_HANDLER("on_back_click", EquipInventoryLayer::on_back_click);
    LAYOUT_HANDLER("on_sell_click", EquipInventoryLayer::on_sell_click);
    LAYOUT_HANDLER("on_confirm_click", EquipInventoryLayer::on_confirm_click);
    return nullptr;
}

void EquipInventoryLayer::onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) {
    // The sale gets its controls here, once the layout's members are assigned. It checks each for
    // null before use, so a layout without one of them still works.
    sale_.bind(m_pConfirmBtn_.get(), m_pSellBtn_.get(), m_pSellLableNode_.get(), m_pSellGoldCount_.get());
    LayoutListScreen::onNodeLoaded(node, loader);
}

void EquipInventoryLayer::onEnter() {
    LayoutListScreen::onEnter();
    lumen::Engine* engine = lumen::Engine::current();
    engine->notifications().addObserver(this, notification_selector(EquipInventoryLayer::equip_cell_select_sell),
                                        EQUIP_SWITCH_CELL_ON_CELL_CLICK);
    ActionManage::shareManager()->addTargetActionWithForKeyName(
        kSellReply, this, sinvocation_selector(EquipInventoryLayer::process_equip_sell));
    // Each load is matched by one unload on leaving: a page swapped in
    // meanwhile keeps the frames it loaded itself.
    if (!sheets_loaded_) {
        engine->frames().loadSheet(kCardSheet);
        engine->frames().loadSheet(kIconSheet);
        sheets_loaded_ = true;
    }
    // Filled on each entering, so changes made to the equipment while the page was off the stage
    // show up.
    upload_value();
}

void EquipInventoryLayer::onExit() {
    // The engine may already be gone when the page leaves during shutdown; there is then nothing
    // to unregister from.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, EQUIP_SWITCH_CELL_ON_CELL_CLICK);
        if (sheets_loaded_) {
            engine->frames().unloadSheet(kCardSheet);
            engine->frames().unloadSheet(kIconSheet);
            // Only the cache's hold: frames still in use keep their texture.
            engine->textures().unload(kIconTexture);
            // Cleared so that the next onEnter loads the sheets again and the pairs stay matched.
            sheets_loaded_ = false;
        }
    }
    // Leaving the stage never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    LayoutListScreen::onExit();
}
