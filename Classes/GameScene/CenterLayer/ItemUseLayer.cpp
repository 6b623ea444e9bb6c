/*
 * Sends the chosen count of an item stack to be used and settles the popup by the reply.
 * sendCount() closes nothing itself. process_use_item(), registered from onEnter() to onExit(),
 * shows the error and keeps the popup, or posts the success and closes it.
 */
#include "GameScene/CenterLayer/ItemUseLayer.h"

#include "GameData/item_typeObject.h"
#include "Logic/LogicHandlerTable.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"

ItemUseLayer::~ItemUseLayer() = default;

bool ItemUseLayer::showStack(item_pObject& stack) {
    item_typeObject* row = stack.get_item_config();
    if (row == nullptr) return false;
    showRow(row->getitem_type_image_file(), row->getitem_type_name());
    return true;
}

void ItemUseLayer::sendCount(item_pObject& stack, int count) {
    ActionManage::shareManager()->action_send_logic_use_item(stack.get_id(), count);
}

void ItemUseLayer::process_use_item(lumen::Ref*, lumen::Ref* result) {
    BaseReusltData* reply = logic::replyOf(result);
    // Without a readable reply nothing is posted and the popup stays open.
    if (reply == nullptr) return;
    if (reply->get_reuslt_ret() != 0) {
        logic::showError(reply->get_reuslt_ret(), LogicError::alert);
        return;
    }
    // Holds the popup to the end of the handler, since an observer or close() may drop its last
    // other reference.
    lumen::RefPtr<lumen::Node> keep(this);
    logic::post(ITEMUSELAYER_PROCESS_USE_ITEM_SUCCESS, this);
    close();
}

void ItemUseLayer::onEnter() {
    ItemCountPicker::onEnter();
    ActionManage::shareManager()->register_target_action_use_item(this,
                                                                  sinvocation_selector(ItemUseLayer::process_use_item));
}

void ItemUseLayer::onExit() {
    ActionManage::shareManager()->un_register_target_action_use_item(this);
    ItemCountPicker::onExit();
}
