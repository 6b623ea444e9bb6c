/*
 * Holds the shared query manager and expands the kind table into its dispatch entries, send
 * operations and register operations. A send builds the kind's message and passes it to the base
 * class with the endpoint made in init. The sends whose rows are marked OWN are written out at the
 * end.
 */
#include "Protocol/QueryActionManage.h"

#include "GameData/CoreData.h"
#include "Protocol/QueryLogic.h"
#include "Protocol/QueryParams.h"
#include "Protocol/QuerySteps.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "engine/base/Array.h"

namespace {

QueryActionManage* s_instance = nullptr;
// Row 4, for instance, becomes {4, "NOTIFICATION_NET_FOR_QUERY_ROLE_LOG",
// &query_role_log_process::process}.
const KindEntry kEntries[] = {QUERY_KINDS(KIND_ENTRY)};

}  // namespace

QueryActionManage::QueryActionManage() : RequestManager(kEntries, sizeof kEntries / sizeof kEntries[0], "") {}

QueryActionManage* QueryActionManage::shareManager() {
    return Singletons::instance(s_instance, &QueryActionManage::clear, [] {
        auto* manager = new QueryActionManage();
        manager->init();
        return manager;
    });
}

void QueryActionManage::clear() { Singletons::release(s_instance); }

void QueryActionManage::init() { initWith(QueryLogic::create()); }

void QueryActionManage::connectPlayerState() {
    // The callback asks for the manager on each call instead of capturing it, so after clear() it
    // gets the rebuilt one and not a dangling pointer.
    CoreData::shareCoreData()->set_by_id_query([](CoreData::ByIdList list, const std::string& ids) {
        lumen::Array* array = lumen::Array::create();
        NodexJson::jsonToObject(ids, array);
        QueryActionManage* manager = shareManager();
        switch (list) {
            case CoreData::ByIdList::item: manager->query_send_logic_role_item_list_ids(array); break;
            case CoreData::ByIdList::card: manager->query_send_logic_role_card_list_ids(array); break;
            case CoreData::ByIdList::item_chip: manager->query_send_logic_query_item_chip_list_in_array(array); break;
            case CoreData::ByIdList::equip: manager->query_equip_list_in_array(array); break;
        }
    });
}

// Row 6 yields query_send_logic_role_card_info(const std::string& id), which sends
// role_card_info_paramObject::create(id).
QUERY_KINDS(KIND_QUERY_SEND_DEFINE)
QUERY_KINDS(KIND_QUERY_REGISTER_DEFINE)

void QueryActionManage::query_send_logic_world_boss_info() {
    action_query_send_logic(world_boss_paramObject::create(1));
}

// Shares its parameter class with the info query above; the leading 1 or 2 tells them apart.
void QueryActionManage::query_send_logic_world_boss_role_count(int id) {
    action_query_send_logic(world_boss_paramObject::create(2, id));
}

void QueryActionManage::query_send_logic_world_boss_rank(int id) {
    action_query_send_logic(world_boss_rank_paramObject::create(1, id));
}

void QueryActionManage::query_send_logic_world_boss_role_rank(int id) {
    action_query_send_logic(world_boss_rank_paramObject::create(2, id));
}

void QueryActionManage::query_send_logic_road_to_victory_info() {
    action_query_send_logic(road_to_victory_paramObject::create(1));
}
