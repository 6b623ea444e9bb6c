// Every player-data record class built from one object text of the server,
// as the list steps and the change sets build them: created from the text,
// the text merged into a record made from it and into an empty one (the
// records that merge), then what the screens read of a record beyond its
// values: the rows its ids name, the next-level values, its texts, and the
// sort orders of its lists; and the battle records of a battle's
// description and pushes. The rows come from the packaged tables.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "PoCpp/arena_role_pObject.h"
#include "PoCpp/battle_copy_chapter_log_pObject.h"
#include "PoCpp/battle_copy_node_log_pObject.h"
#include "PoCpp/battle_copy_section_log_pObject.h"
#include "PoCpp/battle_pass_level_log_pObject.h"
#include "PoCpp/battle_pass_level_rank_pObject.h"
#include "PoCpp/blessing_log_pObject.h"
#include "PoCpp/card_exhibit_pObject.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/card_skill_pObject.h"
#include "PoCpp/equip_pObject.h"
#include "PoCpp/item_chip_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/mail_list_request_pObject.h"
#include "PoCpp/mail_pObject.h"
#include "PoCpp/online_award_log_pObject.h"
#include "PoCpp/other_role_card_pObject.h"
#include "PoCpp/other_role_pObject.h"
#include "PoCpp/relation_friend_pObject.h"
#include "PoCpp/relation_friend_request_pObject.h"
#include "PoCpp/road_to_victory_pObject.h"
#include "PoCpp/role_buff_pObject.h"
#include "PoCpp/role_card_team_pObject.h"
#include "PoCpp/role_card_union_add_pObject.h"
#include "PoCpp/role_card_union_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_log_pObject.h"
#include "PoCpp/role_pObject.h"
#include "PoCpp/role_skill_pObject.h"
#include "PoCpp/small_game_log_pObject.h"
#include "PoCpp/task_log_pObject.h"
#include "PoCpp/world_boss_object.h"
#include "PoCpp/world_boss_rank_object.h"
#include "Util/CollectionsUtil.h"
#include "WarScene/AttackBattleObject.h"
#include "WarScene/BattleInitObject.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleStageResultObject.h"
#include "WarScene/DefenderBattleObject.h"
#include "WarScene/WarTargetObject.h"
#include "engine/base/Array.h"
#include "support/FuzzGame.h"

namespace {

// The record made from the text, and (for the records that merge) the
// text merged into it and into a record made from nothing.
template <class T>
T* build(const std::string& text) {
    T* record = T::createFromJson(text);
    if constexpr (std::is_base_of_v<DictionaryRecord, T>) {
        record->upgradeWithJson(text);
        T::createFromJson("")->upgradeWithJson(text);
    }
    return record;
}

// A list of the record beside records of other values, sorted by each order.
template <class T>
void sortWith(T* record, std::initializer_list<bool (*)(lumen::Ref*, lumen::Ref*)> orders) {
    lumen::Array* list = lumen::Array::create();
    for (const char* other : {"{}", R"({"0": 1, "3": 2, "4": 3, "6": 1, "10": 5})", R"({"4": -1, "6": 2})"}) {
        list->append(T::createFromJson(other));
    }
    list->append(record);
    list->append(record);
    for (auto order : orders) CollectionsUtil::sortArray(list, order);
}

void cards(const std::string& text) {
    card_pObject* card = build<card_pObject>(text);
    card->get_nature_hp_next_add_value();
    card->get_nature_att_next_add_value();
    card->get_nature_def_next_add_value();
    card->get_nature_crit_next_add_value();
    card->get_nature_ni_next_add_value();
    card->get_nature_sp_next_add_value();
    card->quality();
    sortWith(card, {card_pObject::sort_in_level, card_pObject::sort_in_level_low, card_pObject::sort_in_quality,
                    card_pObject::sort_in_quality_low, card_pObject::sort_card_by_quality, card_pObject::sort_team_job,
                    card_pObject::sort_in_team});
}

void otherRoles(const std::string& text) {
    other_role_pObject* role = build<other_role_pObject>(text);
    sortWith(role, {other_role_pObject::sort_rank_level});
}

void roads(const std::string& text) {
    road_to_victory_pObject* road = build<road_to_victory_pObject>(text);
    road->get_all_card_type();
    road->get_all_card_level();
}

// A battle's description and pushes, with what the battle scene and the
// card field read of them.
void battles(const std::string& text) {
    BattleInitObject::create_json(text);
    AttackBattleObject::createWithJson(text);
    DefenderBattleObject* defender = DefenderBattleObject::createWithJson(text);
    defender->get_battle_npc_stage_template_type();
    for (lumen::Ref* team : *defender->get_battle_stage_team()) {
        for (lumen::Ref* card : *static_cast<lumen::Array*>(team)) {
            auto* target = static_cast<WarTargetObject*>(card);
            for (int type : {1, 2, 3}) {
                target->set_target_type(type);
                target->get_card_type_image_file();
                target->get_card_type_quality();
                target->get_common_attack_effect();
            }
        }
    }
    BattlePushData::createWithJson(text);
    BattleResultObject::createWithJson(text);
    BattleStageResultObject::createWithJson(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::gameEngine();
    const std::string text = fuzz::textOf(data, size);

    cards(text);
    otherRoles(text);
    roads(text);
    battles(text);
    sortWith(build<battle_copy_section_log_pObject>(text), {battle_copy_section_log_pObject::sort_section_index});
    sortWith(build<role_card_team_pObject>(text), {role_card_team_pObject::sort_team_pos});
    build<mail_pObject>(text)->get_content();

    build<arena_role_pObject>(text);
    build<battle_copy_chapter_log_pObject>(text);
    build<battle_copy_node_log_pObject>(text);
    build<battle_pass_level_log_pObject>(text);
    build<battle_pass_level_rank_pObject>(text);
    build<blessing_log_pObject>(text);
    build<card_exhibit_pObject>(text);
    build<card_skill_pObject>(text);
    build<equip_pObject>(text);
    build<item_chip_pObject>(text);
    build<item_pObject>(text);
    build<mail_list_request_pObject>(text);
    build<online_award_log_pObject>(text);
    build<other_role_card_pObject>(text);
    build<relation_friend_pObject>(text);
    build<relation_friend_request_pObject>(text);
    build<role_buff_pObject>(text);
    build<role_card_union_add_pObject>(text);
    build<role_card_union_pObject>(text);
    build<role_detail_pObject>(text);
    build<role_log_pObject>(text);
    build<role_pObject>(text);
    build<role_skill_pObject>(text);
    build<small_game_log_pObject>(text);
    build<task_log_pObject>(text);
    build<world_boss_object>(text);
    build<world_boss_rank_object>(text);

    // The tables the rows come from stay from input to input.
    fuzz::endInput(1000);
    return 0;
}
