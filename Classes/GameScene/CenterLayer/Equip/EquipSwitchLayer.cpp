/*
 * Lists the owned pieces that fit one position of a card and handles putting one on or selling
 * some. openForCardSlot sets the card, position, worn piece and type; buildList then filters the
 * player state into the list array, and fillListRow turns an entry into an EquipSwitchCell. Taps
 * come back from the rows as notifications and go to the sale or out as a request, whose reply
 * arrives through a handler registered by key in onEnter. The state in layer_type_ and sale_
 * steers both the filter and the look of the rows.
 */
#include "GameScene/CenterLayer/Equip/EquipSwitchLayer.h"

#include <algorithm>
#include <vector>

#include "CustomTableViewCell.h"
#include "GameData/CoreData.h"
#include "GameData/equip_config.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchCell.h"
#include "Logic/LogicHandlerTable.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/equip_pObject.h"
#include "Protocol/ActionManage.h"
#include "Util/NodexUtil.h"
#include "engine/base/Integer.h"
#include "engine/core/Engine.h"

namespace {

constexpr const char* kRowFile = "EquipSwitchCell";
const char* const kLoadReply = KIND_KEY(ACTION_EQUIP_LOAD);
const char* const kUnloadAllReply = KIND_KEY(ACTION_EQUIP_UNLOAD_ALL);
const char* const kSellReply = KIND_KEY(ACTION_EQUIP_SELL);

lumen::NotificationCenter& notifications() { return lumen::Engine::current()->notifications(); }

// The reply's code after the one-button alert of a refusal; -1 when the
// result is not a reply.
int alertRefusal(lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    if (reply == nullptr) return -1;
    const int code = reply->get_reuslt_ret();
    if (code != 0) logic::showError(code, LogicError::alert);
    return code;
}

}  // namespace

EquipSwitchLayer::~EquipSwitchLayer() = default;

// The empty array gives the screen a list to work with from the start, as update_table_list builds
// nothing while the type is kNoList.
bool EquipSwitchLayer::init() {
    if (!LayoutListScreen::init()) return false;
    setListArray(lumen::Array::create());
    return true;
}

equip_pObject* EquipSwitchLayer::get_switch_from_equip() const {
    return EquipSwitchCell::pieceOf(switch_from_equip_id_);
}

void EquipSwitchLayer::set_switch_from_equip(equip_pObject* piece) {
    switch_from_equip_id_ = piece != nullptr ? piece->get_id() : 0;
}

// Builds a fresh array and swaps it in at the end. For position 3 with piece 12 worn there, 12
// comes first, then the other pieces of position 3 in the player's order; the id test in the loop
// keeps 12 from being listed twice. With position 0 the loop adds nothing to a card slot list.
void EquipSwitchLayer::buildList() {
    lumen::Array* list = lumen::Array::create();
    equip_pObject* worn = layer_type_ == kCardSlotSwitch ? get_switch_from_equip() : nullptr;
    if (worn != nullptr) list->append(worn);
    lumen::Array* pieces = CoreData::shareCoreData()->get_my_equip_list();
    for (size_t i = 0; pieces != nullptr && i < pieces->count(); ++i) {
        auto* piece = dynamic_cast<equip_pObject*>(pieces->at(i));
        if (piece == nullptr) continue;
        // A non-zero card id means that some card wears the piece, so during a sale the loop
        // passes over it.
        if (sale_.active() && piece->get_card_id() != 0) continue;
        if (layer_type_ == kCardSlotSwitch &&
            (switch_from_equip_position_ == 0 || piece->get_position() != switch_from_equip_position_ ||
             piece->get_id() == switch_from_equip_id_))
            continue;
        list->append(piece);
    }
    setListArray(list);
}

// This can run before there is a table: openForCardSlot calls it ahead of addChild. The array is
// built all the same, and the reload is left out until a table exists.
void EquipSwitchLayer::update_table_list() {
    if (layer_type_ == kNoList) return;
    buildList();
    if (tableView() != nullptr) reloadList();
}

lumen::Node* EquipSwitchLayer::createListRow() {
    return EquipSwitchCell::createCCBNodeAndAnmitionmanage(kRowFile, kRowFile);
}

// With 5 entries, cell 0 shows element 4 and cell 4 shows element 0, the top of the list. The
// count is unsigned, so for an index past the end the subtraction would wrap round; such an index
// goes to the base unchanged.
lumen::TableViewCell* EquipSwitchLayer::cellAtIndex(lumen::TableView* table, size_t index) {
    const size_t count = numberOfCells(table);
    return LayoutListScreen::cellAtIndex(table, index < count ? count - 1 - index : index);
}

// upload_value has to come last, because it chooses the buttons from the cell type and sell mode
// set above it. The tick is asked for by piece id, not by row, so it stays with its piece when the
// list is rebuilt in another order.
void EquipSwitchLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<EquipSwitchCell*>(node);
    auto* piece = lumen::as<equip_pObject>(element);
    if (row == nullptr || piece == nullptr) return;
    row->set_equip_object(piece);
    if (layer_type_ == kCardSlotSwitch) {
        row->set_cell_type(piece->get_id() == switch_from_equip_id_ ? EquipSwitchCell::kWornCell
                                                                    : EquipSwitchCell::kCandidateCell);
    } else {
        row->set_cell_type(EquipSwitchCell::kPlainCell);
    }
    row->setSellState(sale_.active() && sale_.isTicked(piece->get_id()));
    if (sale_.active()) row->setCellBtnVisiable(false);
    row->upload_value();
}

void EquipSwitchLayer::on_back_click(lumen::Ref*, unsigned) { detach(true); }

// When begin reports false nothing is rebuilt. Otherwise the filter in buildList gives a different
// result now that the sale is active, and the reload redraws the rows without their buttons.
void EquipSwitchLayer::on_sell_click(lumen::Ref*, unsigned) {
    if (!sale_.begin()) return;
    buildList();
    reloadList();
}

void EquipSwitchLayer::on_cell_click(lumen::Ref* object) { sale_.toggle(dynamic_cast<EquipSwitchCell*>(object)); }

void EquipSwitchLayer::on_confirm_click(lumen::Ref*, unsigned) { sale_.confirm(); }

void EquipSwitchLayer::on_equip_sell_result(lumen::Ref*, lumen::Ref* result) {
    // The change set has taken the sold pieces out of the player state.
    if (sale_.finish(result)) update_table_list();
}

// The piece is looked up at the tap, not taken from the last draw; if its record has gone since
// then, no request is sent.
void EquipSwitchLayer::on_equip_select_clict(lumen::Ref* object) {
    auto* row = dynamic_cast<EquipSwitchCell*>(object);
    equip_pObject* piece = row != nullptr ? row->get_equip_object() : nullptr;
    if (piece == nullptr) return;
    ActionManage::shareManager()->action_send_logic_equip_load(card_id_, piece->get_id());
}

// Closes the list whatever alertRefusal returns, so a refused change also ends here, after its
// alert.
void EquipSwitchLayer::on_equip_load_result(lumen::Ref*, lumen::Ref* result) {
    alertRefusal(result);
    detach(true);
}

// Unlike the load reply, this one leaves the list open.
void EquipSwitchLayer::on_equip_unload_all_result(lumen::Ref*, lumen::Ref* result) { alertRefusal(result); }

bool EquipSwitchLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    LAYOUT_MEMBER("m_pSellLableNode", lumen::Node, m_pSellLableNode_);
    LAYOUT_MEMBER("m_pSellGoldCount", lumen::Label, m_pSellGoldCount_);
    LAYOUT_MEMBER("m_pCardCount", lumen::Label, m_pCardCount_);
    LAYOUT_MEMBER("m_pConfirmBtn", lumen::Button, m_pConfirmBtn_);
    LAYOUT_MEMBER("m_pSellBtn", lumen::Button, m_pSellBtn_);
    return true;
}

lumen::SEL_Control EquipSwitchLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", EquipSwitchLayer::on_back_click);
    LAYOUT_HANDLER("on_sell_click", EquipSwitchLayer::on_sell_click);
    LAYOUT_HANDLER("on_confirm_click", EquipSwitchLayer::on_confirm_click);
    return nullptr;
}

// The sale works on nodes that assignMember has bound, so bind has to wait until the layout is
// loaded; any earlier it would get null pointers.
void EquipSwitchLayer::onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) {
    sale_.bind(m_pConfirmBtn_.get(), m_pSellBtn_.get(), m_pSellLableNode_.get(), m_pSellGoldCount_.get());
    LayoutListScreen::onNodeLoaded(node, loader);
}

// Whatever is registered here is undone in onExit: the two observers by name, the three reply
// handlers by one call for this target. The final rebuild brings in changes to the player state
// made before the list entered the stage.
void EquipSwitchLayer::onEnter() {
    LayoutListScreen::onEnter();
    notifications().addObserver(this, notification_selector(EquipSwitchLayer::on_equip_select_clict),
                                EQUIP_SWITCH_CELL_ON_SELECT_CLICK);
    notifications().addObserver(this, notification_selector(EquipSwitchLayer::on_cell_click),
                                EQUIP_SWITCH_CELL_ON_CELL_CLICK);
    ActionManage* actions = ActionManage::shareManager();
    actions->addTargetActionWithForKeyName(kLoadReply, this,
                                           sinvocation_selector(EquipSwitchLayer::on_equip_load_result));
    actions->addTargetActionWithForKeyName(kUnloadAllReply, this,
                                           sinvocation_selector(EquipSwitchLayer::on_equip_unload_all_result));
    actions->addTargetActionWithForKeyName(kSellReply, this,
                                           sinvocation_selector(EquipSwitchLayer::on_equip_sell_result));
    update_table_list();
}

void EquipSwitchLayer::onExit() {
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, EQUIP_SWITCH_CELL_ON_SELECT_CLICK);
        engine->notifications().removeObserver(this, EQUIP_SWITCH_CELL_ON_CELL_CLICK);
    }
    // Leaving the stage never builds the request managers again.
    RequestManager::removeTargetEverywhere(this);
    LayoutListScreen::onExit();
}

// The worn pieces are indexed by position minus 1, so position 1 reads worn[0] and position 6
// reads worn[5]; the range check comes first for that reason.
void EquipSwitchLayer::openForCardSlot(lumen::Node* parent, int cardId, int position, int tag, int z) {
    LM_GUARD(parent != nullptr && position >= 1 && position <= kPositionCount);
    std::vector<equip_pObject*> worn;
    CoreData::shareCoreData()->get_equip_array_by_card_id(cardId, worn);
    EquipSwitchLayer* list = createCCBNodeAndAnmitionmanage("EquipSwitchLayer", "EquipSwitchLayer");
    LM_GUARD(list != nullptr);
    list->setTag(tag);
    list->set_switch_from_equip(worn[static_cast<size_t>(position - 1)]);
    list->set_switch_from_equip_position(position);
    list->set_layer_type(kCardSlotSwitch);
    list->set_card_id(cardId);
    // Comes after the setters: with the type still kNoList it would return at once, and buildList
    // reads the position and the worn id.
    list->update_table_list();
    parent->addChild(list, z);
}
