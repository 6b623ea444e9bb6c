/*
 * Gives a CoreData a small fixed player, then runs its lookups over whatever it holds by then,
 * dropping the results. The two steps share only the core passed in, so records changed between
 * them are what the lookups read.
 */
#include "support/SeededPlayer.h"

#include <initializer_list>
#include <vector>

#include "GameData/CoreData.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/item_chip_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "engine/base/Array.h"

namespace fuzz {

namespace {

// T picks the record class whose createFromJson parses each text; list order follows the texts.
template <class T>
lumen::Array* records(std::initializer_list<const char*> texts) {
    lumen::Array* list = lumen::Array::create();
    for (const char* text : texts) list->append(T::createFromJson(text));
    return list;
}

}  // namespace

void seedPlayer(CoreData* core) {
    core->set_my_role_info(role_pObject::createFromJson(R"({"0": 1, "2": "Ann", "3": 11, "9": 100})"));
    core->set_my_role_detail(role_detail_pObject::createFromJson(R"({"0": 1, "5": 40})"));
    // Key "0" is 7 in two cards, the second without "2", so lookups meet a duplicate and a sparse
    // record.
    core->set_my_card_list(records<card_pObject>(
        {R"({"0": 7, "2": 10013, "4": 1, "6": 1})", R"({"0": 7, "4": 2})", R"({"0": 8, "2": 10014})"}));
    core->set_my_card_team_list(
        records<role_card_team_pObject>({R"({"0": 1, "2": 7, "4": 1})", R"({"0": 2, "2": 8, "4": 2})"}));
    core->set_my_item_list(records<item_pObject>({R"({"0": 20, "2": 31, "3": 2})", R"({"0": 21})"}));
    core->set_my_item_chip_list(records<item_chip_pObject>({R"({"0": 30, "2": 601})"}));
    core->set_my_equip_list(records<equip_pObject>({R"({"0": 50, "2": 7, "3": 101, "11": 1})", R"({"0": 51})"}));
    // The callback does nothing, so a query made through it brings no record in.
    core->set_by_id_query([](CoreData::ByIdList, const std::string&) {});
}

void readPlayer(CoreData* core) {
    // 7 is a card's "0" and also the "2" of a team and an equip record; -1 is in no seeded record.
    for (int id : {0, 1, 2, 7, 8, 20, 30, 50, -1}) {
        core->get_card_by_id(id);
        core->query_card_list_card_id(id);
        core->query_team_card_pos(id);
        core->query_team_card_id(id);
        core->query_item_count_for_item_type(id);
        // Made anew for each id, so no slots carry over from the previous one.
        std::vector<equip_pObject*> slots;
        core->get_equip_array_by_card_id(id, slots);
        core->query_equip_by_card_id_and_equip_type(id, 1);
    }
    core->getNowTime();
}

}  // namespace fuzz
