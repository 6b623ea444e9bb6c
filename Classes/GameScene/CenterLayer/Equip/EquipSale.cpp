/*
 * Keeps the state of an equipment sale: the ticked pieces, their ticks by id and the gold total.
 * begin() must come first, since toggle() and confirm() do nothing before it. Each toggle()
 * changes pieces_, ticks_ and total_ together and refreshes the controls; confirm() sends the ids,
 * and finish() empties all three only when the reply reports success.
 */
#include "GameScene/CenterLayer/Equip/EquipSale.h"

#include <algorithm>

#include "GameData/equip_config.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchCell.h"
#include "Logic/LogicHandlerTable.h"
#include "MsgObject/BaseReusltData.h"
#include "PoCpp/equip_pObject.h"
#include "Protocol/ActionManage.h"
#include "Util/NodexUtil.h"
#include "engine/base/Integer.h"

EquipSale::EquipSale() : pieces_(lumen::Array::create()), ticks_(lumen::Dictionary::create()) {}

void EquipSale::bind(lumen::Button* confirm, lumen::Button* sell, lumen::Node* caption, lumen::Label* total) {
    confirm_ = confirm;
    sell_ = sell;
    caption_ = caption;
    total_label_ = total;
}

bool EquipSale::isTicked(int pieceId) const {
    // A piece never tapped has no entry and counts as not ticked.
    auto* value = ticks_->get<lumen::Integer>(lumen::Dictionary::key(pieceId));
    return value != nullptr && value->value() != 0;
}

void EquipSale::tick(int pieceId, bool on) {
    ticks_->set(lumen::Dictionary::key(pieceId), lumen::Integer::create(on ? 1 : 0));
}

void EquipSale::showTotal() const {
    if (confirm_) confirm_->setEnabled(pieces_->count() != 0);
    if (total_label_) total_label_->setString(NodexUtil::intValueToString(total_));
}

bool EquipSale::begin() {
    if (active_) return false;
    active_ = true;
    if (confirm_) {
        confirm_->setVisible(true);
        confirm_->setEnabled(false);
    }
    if (sell_) sell_->setEnabled(false);
    if (caption_) caption_->setVisible(true);
    ticks_ = lumen::Dictionary::create();
    return true;
}

void EquipSale::toggle(EquipSwitchCell* row) {
    if (!active_ || row == nullptr) return;
    equip_pObject* piece = row->get_equip_object();
    // A worn piece may be listed but is not for sale.
    if (piece == nullptr || piece->get_card_id() != 0) return;
    equipObject* kind = equip_config::shareConfig()->query_equip_by_type_id(piece->get_equip_type());
    if (kind == nullptr) return;
    const int price = kind->getequip_sell_price();
    // The row's own state decides between ticking and unticking, so whoever fills a row must set
    // that state from isTicked() first.
    if (row->isSelected()) {
        total_ = std::max(total_ - price, 0);
        // Matched by id, not by pointer, and walked from the end so that a removal does not shift
        // entries still to be checked.
        for (size_t i = pieces_->count(); i-- > 0;) {
            if (pieces_->at<equip_pObject>(i)->get_id() == piece->get_id()) pieces_->removeAt(i);
        }
        row->setSellState(false);
        tick(piece->get_id(), false);
    } else {
        total_ += price;
        pieces_->append(piece);
        row->setSellState(true);
        tick(piece->get_id(), true);
    }
    showTotal();
}

void EquipSale::confirm() const {
    if (!active_ || pieces_->count() == 0) return;
    lumen::Array* ids = lumen::Array::create();
    for (size_t i = 0; i < pieces_->count(); ++i)
        ids->append(lumen::Integer::create(pieces_->at<equip_pObject>(i)->get_id()));
    ActionManage::shareManager()->action_send_logic_equip_sell(ids);
}

bool EquipSale::finish(lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    // Without a readable reply the sale stays as it is, and no alert shows.
    if (reply == nullptr) return false;
    if (reply->get_reuslt_ret() != 0) {
        logic::showError(reply->get_reuslt_ret(), LogicError::alert);
        return false;
    }
    // Sell mode stays on; with nothing ticked, showTotal() writes 0 and disables the confirm
    // button.
    pieces_ = lumen::Array::create();
    ticks_ = lumen::Dictionary::create();
    total_ = 0;
    showTotal();
    return true;
}
