/*
 * Registers one handler for the equipment-details reply and passes that reply to the handler
 * table, whose row names the notification; nothing of the reply is stored here. Registering goes
 * through the table, while release() takes the record out of the query manager by its key.
 */
#include "Logic/EquipLogic.h"

#include "NotificationNames.h"
#include "Protocol/QueryActionManage.h"
#include "Util/Singletons.h"

namespace {

EquipLogic* s_instance = nullptr;

const LogicHandler kHandlers[] = {
    {LogicHandler::query, KIND_KEY(QUERY_EQUIP_LIST_IN_ARRAY),
     sinvocation_selector(EquipLogic::process_equip_list_in_array), EQUIPLOGIC_QUERY_EQUIP_LIST_IN_ARRAY_NOTIFICATION,
     LogicError::alert},
};

}  // namespace

const LogicHandlerTable& EquipLogic::handlers() {
    static const LogicHandlerTable table(kHandlers);
    return table;
}

EquipLogic* EquipLogic::share() {
    return Singletons::instance(s_instance, &EquipLogic::clear, [] {
        auto* logic = new EquipLogic();
        logic->init();
        return logic;
    });
}

void EquipLogic::clear() { Singletons::release(s_instance); }

void EquipLogic::init() { handlers().registerAll(this); }

void EquipLogic::release() {
    // The query's register operation has no un-register: the record goes by its key.
    QueryActionManage::shareManager()->removeTargetActionWithForKeyName(KIND_KEY(QUERY_EQUIP_LIST_IN_ARRAY), this);
    // This comes last because the object may be destroyed here, and the manager must no longer
    // hold its pointer by then.
    lumen::Ref::release();
}

void EquipLogic::process_equip_list_in_array(lumen::Ref*, lumen::Ref* result) {
    handlers().plain(sinvocation_selector(EquipLogic::process_equip_list_in_array), result);
}
