/*
 * Sends draw and purchase requests and reports their outcome by notification, keeping no state
 * besides the instance. The two purchases need a plain success notice, so the handler table does
 * their whole work. A new draw goes further: the ids in its reply are looked up in the draw
 * configuration and the rows found are posted, while a failed one gets a notification of its own.
 * Registration happens in init, and release undoes it before the count drops.
 */
#include "Logic/ShopLogic.h"

#include <string>

#include "GameData/LoadConfig.h"
#include "GameData/card_take_objectObject.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"

namespace {

ShopLogic* s_instance = nullptr;

constexpr const char* kDrawnIds = "id_array";
// The new draw's last parameter: one draw or ten.
constexpr int kOneDraw = 0;
constexpr int kTenDraws = 1;

const LogicHandler kHandlers[] = {
    {LogicHandler::action, KIND_KEY(ACTION_TAKE_CARD), sinvocation_selector(ShopLogic::process_take_card), nullptr,
     LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_ADD_ACTIVITY), sinvocation_selector(ShopLogic::process_add_activity),
     SHOPLOGIC_ADD_ACTIVITY_NOTIFICATION, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_ADD_STAMINA), sinvocation_selector(ShopLogic::process_add_stamina),
     SHOPLOGIC_ADD_STAMINA_NOTIFICATION, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_TAKE_CARD_NEW), sinvocation_selector(ShopLogic::process_take_card_new),
     SHOPLOGIC_TAKE_CARD_NEW_NOTIFICATION, LogicError::alert},
};

// The draw rows named by the reply's ids, in their order; ids without a row are skipped.
lumen::Array* drawnRows(const std::string& all_data) {
    // The id list is cut out of the reply as text and then parsed into an array. For ids 7, 9, 7
    // where 9 has no row, the result is row 7 twice: repeats are kept, so a card drawn twice
    // appears twice.
    lumen::Array* ids = lumen::Array::create();
    NodexJson::jsonToObject(NodexJson::parserToKey(all_data, kDrawnIds), ids);
    lumen::Array* rows = lumen::Array::create();
    for (lumen::Ref* item : *ids) {
        auto* id = lumen::as<lumen::Integer>(item);
        // An element that is not an Integer gives a null id and is passed over in the same way as
        // an unknown id.
        card_take_objectObject* row = id != nullptr ? LoadConfig::load_card_take_object_id(id->value()) : nullptr;
        if (row != nullptr) rows->append(row);
    }
    return rows;
}

}  // namespace

const LogicHandlerTable& ShopLogic::handlers() {
    static const LogicHandlerTable table(kHandlers);
    return table;
}

ShopLogic* ShopLogic::share() {
    return Singletons::instance(s_instance, &ShopLogic::clear, [] {
        auto* logic = new ShopLogic();
        logic->init();
        return logic;
    });
}

void ShopLogic::clear() { Singletons::release(s_instance); }

void ShopLogic::init() { handlers().registerAll(this); }

void ShopLogic::release() {
    handlers().unregisterAll(this);
    lumen::Ref::release();
}

void ShopLogic::action_take_type(int draw_kind) {
    ActionManage::shareManager()->action_send_logic_take_card(draw_kind);
}

void ShopLogic::action_add_activity() { ActionManage::shareManager()->action_send_logic_add_activity(); }

void ShopLogic::action_add_stamina() { ActionManage::shareManager()->action_send_logic_add_stamina(); }

void ShopLogic::action_take_card_new(int draw_kind) {
    ActionManage::shareManager()->action_send_logic_take_card_new(draw_kind, kOneDraw);
}

// The last parameter is a code and not a count: 1 stands for ten draws, and 0 for the single draw
// of action_take_card_new.
void ShopLogic::action_take_card_new_ten(int draw_kind) {
    ActionManage::shareManager()->action_send_logic_take_card_new(draw_kind, kTenDraws);
}

// This runs for the table's error handling alone; a success posts nothing, as the null
// notification in its row shows.
void ShopLogic::process_take_card(lumen::Ref*, lumen::Ref* result) {
    handlers().failed(sinvocation_selector(ShopLogic::process_take_card), result);
}

void ShopLogic::process_add_activity(lumen::Ref*, lumen::Ref* result) {
    handlers().plain(sinvocation_selector(ShopLogic::process_add_activity), result);
}

void ShopLogic::process_add_stamina(lumen::Ref*, lumen::Ref* result) {
    handlers().plain(sinvocation_selector(ShopLogic::process_add_stamina), result);
}

void ShopLogic::process_take_card_new(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation handler = sinvocation_selector(ShopLogic::process_take_card_new);
    BaseReusltData* reply = logic::replyOf(result);
    // A null reply ends here in silence. The test has to come before the failure check, whose
    // branch would otherwise tell the shop of a failed draw.
    if (reply == nullptr) return;
    if (handlers().failed(handler, reply)) {
        // Posted by name, because the handler's row holds the success notification and has no room
        // for a second one.
        logic::post(SHOPLOGIC_TAKE_CARD_ERROR);
        return;
    }
    handlers().post(handler, drawnRows(reply->get_reuslt_all_data()));
}
