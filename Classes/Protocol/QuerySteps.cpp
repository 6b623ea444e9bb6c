/*
 * Turns the payloads of query replies into records before the handlers see them. A step reads the
 * payload as text or as the parsed value and attaches what it built to the result. Steps that also
 * feed the player state do so only when the reply's return code is 0, while the attached object
 * does not depend on that code.
 */
#include "Protocol/QuerySteps.h"

#include <string>

#include "GameData/CoreData.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/card_skill_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/item_chip_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/role_buff_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Util/CollectionsUtil.h"
#include "Util/NodexJson.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/platform/Log.h"

// Gives the NOP rows their empty bodies; the OWN rows' bodies follow below.
QUERY_KINDS(KIND_STEP_DEFINE)

namespace {

bool succeeded(BaseReusltData* result) { return result->get_reuslt_ret() == 0; }

// The records of a list payload: one per object, array or integer element,
// from the element's member of that name (an empty text for all but an
// object's member). `skipEmpty` leaves out elements without it. The
// payload is read as parsed once; each record is made of its object.
template <class T>
lumen::Array* recordList(BaseReusltData* result, const char* member, bool skipEmpty = false) {
    lumen::Array* records = lumen::Array::create();
    const Json::Value& list = result->get_reuslt_data_value();
    if (!list.isArray()) return records;
    Json::Value scratch;
    for (const Json::Value& element : list) {
        // Strings, nulls and numbers beyond 32 bits are dropped whatever skipEmpty says. With
        // member "game_item", [{"game_item": {...}}, 7, "x"] gives two records, the second made
        // from empty text, or one record with skipEmpty.
        if (!element.isObject() && !element.isArray() && !NodexJson::isInt32(element)) continue;
        const Json::Value* object = NodexJson::parsedMember(element, member, scratch);
        if (object != nullptr) {
            records->append(createRecordFromValue<T>(*object));
        } else if (!skipEmpty) {
            records->append(T::createFromJson(std::string()));
        }
    }
    return records;
}

// A list reply: its records go to the handlers and into the state (a merge
// or a replacement).
template <class T>
void listStep(BaseReusltData* result, const char* member, void (CoreData::*store)(lumen::Array*),
              bool skipEmpty = false) {
    lumen::Array* records = recordList<T>(result, member, skipEmpty);
    result->set_reuslt_data_object(records);
    // There is no check for an empty list: a successful reply whose payload is no array passes an
    // empty array to the store.
    if (succeeded(result)) (CoreData::shareCoreData()->*store)(records);
}

// Attaches the bare ids for the handlers and leaves the player state alone.
void idList(BaseReusltData* result) {
    lumen::Array* ids = lumen::Array::create();
    NodexJson::parserToList(result->get_reuslt_data(), ids);
    result->set_reuslt_data_object(ids);
}

}  // namespace

void query_role_info_process::process(BaseReusltData* result) {
    role_pObject* role = role_pObject::createFromJson(result->get_reuslt_data());
    result->set_reuslt_data_object(role);
    // The state and the handlers are given the same record here, unlike in the detail step below.
    if (succeeded(result)) CoreData::shareCoreData()->set_my_role_info(role);
}

void query_role_detail_process::process(BaseReusltData* result) {
    // The player state and the handlers each get a record of their own.
    role_detail_pObject* kept = role_detail_pObject::createFromJson(result->get_reuslt_data());
    if (succeeded(result)) CoreData::shareCoreData()->set_my_role_detail(kept);
    result->set_reuslt_data_object(role_detail_pObject::createFromJson(result->get_reuslt_data()));
}

void query_role_card_list_process::process(BaseReusltData* result) { idList(result); }

void query_equip_id_array_process::process(BaseReusltData* result) { idList(result); }

void query_role_in_battle_process::process(BaseReusltData* result) {
    int battle = NodexJson::parsetToKeyInt(result->get_reuslt_data(), "battle_id");
    // Boxed because the result carries an engine object: {"battle_id": 12} arrives as an Integer
    // of 12.
    result->set_reuslt_data_object(lumen::Integer::create(battle));
}

void query_role_card_skill_list_process::process(BaseReusltData* result) {
    lumen::Array* skills = recordList<card_skill_pObject>(result, "game_card_skill");
    // An empty list attaches nothing, so handlers must not count on finding an array.
    if (skills->count() > 0) result->set_reuslt_data_object(skills);
}

void query_role_buff_list_process::process(BaseReusltData* result) {
    lumen::Array* buffs = recordList<role_buff_pObject>(result, "game_role_buff");
    if (buffs->count() > 0) result->set_reuslt_data_object(buffs);
}

void query_card_team_list_process::process(BaseReusltData* result) {
    lumen::Array* slots = recordList<role_card_team_pObject>(result, "game_role_card_team");
    result->set_reuslt_data_object(slots);
    // On an empty reply the handlers still get the empty array, but the state keeps the team it
    // had.
    if (slots->count() == 0) return;
    // Sorts in place before the store, so the state receives the slots already in order.
    CollectionsUtil::sortArray(slots, role_card_team_pObject::sort_team_pos);
    if (succeeded(result)) CoreData::shareCoreData()->set_my_card_team_list(slots);
}

void query_role_item_list_process::process(BaseReusltData* result) {
    listStep<item_pObject>(result, "game_item", &CoreData::set_my_item_list);
}

void query_role_item_list_ids_process::process(BaseReusltData* result) {
    // Skips elements without "game_item", so no blank item enters the merge.
    listStep<item_pObject>(result, "game_item", &CoreData::upgrade_list_item_type_object_list, true);
}

void query_role_card_list_ids_process::process(BaseReusltData* result) {
    listStep<card_pObject>(result, "game_card", &CoreData::upgrade_list_card_card_type_object_list);
}

void query_query_item_chip_list_in_array_process::process(BaseReusltData* result) {
    // The payload goes in as an argument, not as the format, so percent signs in it are printed as
    // they are.
    lumen::logDebug("%s", result->get_reuslt_data().c_str());
    listStep<item_chip_pObject>(result, "game_item_chip", &CoreData::upgrade_list_item_chip_object_list);
}

void query_equip_list_in_array_process::process(BaseReusltData* result) {
    // Merges the equipment fetched by id, the reply to the re-fetch that connectPlayerState sets
    // up.
    listStep<equip_pObject>(result, "game_equip", &CoreData::upgrade_list_equip_from_equip_array);
}
