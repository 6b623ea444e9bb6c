/*
 * Runs the game's table managers on numbers taken from a table file, so that lookups and the
 * records built from the same ids meet whatever that file holds. The table list in tables_fuzz.cpp
 * picks one function for each input and calls it while the file is in place as a download. Most
 * functions walk the ids singly or, through pairs(), in twos, and make little use of what the
 * lookups return. No state is kept here; it lives in the managers until the input ends.
 */
#include "support/TableLookups.h"

#include <string>

#include "GameData/BattleConfig.h"
#include "GameData/CardConfig.h"
#include "GameData/ItemConfig.h"
#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/equipObject.h"
#include "GameData/equip_config.h"
#include "GameData/equip_suit_addObject.h"
#include "GameData/global_config.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/card_skill_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/mail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "PoCpp/role_skill_pObject.h"
#include "Util/CollectionsUtil.h"
#include "Util/TextFormat.h"

namespace fuzz::lookups {

namespace {

// Visits each ordered pair, an id with itself included, since the two arguments play different
// parts: {3, 0} gives (3,3), (3,0), (0,3) and (0,0). idsOf() yields at most 8 ids, so at most 64
// visits.
template <class Visit>
void pairs(const Ids& ids, Visit visit) {
    for (int a : ids) {
        for (int b : ids) visit(a, b);
    }
}

std::string number(int id) { return std::to_string(id); }

}  // namespace

void cardTypes(const Ids& ids) {
    for (int id : ids) {
        CardConfig::shareConfig()->query_card_type_config_card_id(id);
        // For id 7 the record is built from {"2": 7}. It is used at once, so createFromJson() has
        // to return a record for every id, the ends of the integers included.
        card_pObject::createFromJson("{\"2\": " + number(id) + "}")->quality();
    }
}

void cardLevels(const Ids& ids) {
    CardConfig* cards = CardConfig::shareConfig();
    pairs(ids, [cards, &ids](int quality, int level) {
        cards->query_card_level(quality, level);
        cards->query_card_level_for_exp(quality, level);
        cards->query_card_level_for_gold(quality, level);
        // The ids serve once more as amounts, so each call below runs up to 512 times with 8 ids;
        // a longer list would slow this loop first.
        for (int amount : ids) {
            cards->query_card_level_fromCurLevel_for_exp(quality, level, amount);
            cards->query_card_level_fromCurLevel_for_gold(quality, level, amount);
        }
    });
}

void cardNatures(const Ids& ids) {
    pairs(ids, [](int type, int level) {
        CardConfig::shareConfig()->query_card_nature_config_card_nature_level(type, level);
        // The level goes in under both "19" and "21": type 2 and level 5 give {"19": 5, "20": 2,
        // "21": 5}.
        card_pObject* card = card_pObject::createFromJson("{\"19\": " + number(level) + ", \"20\": " + number(type) +
                                                          ", \"21\": " + number(level) + "}");
        card->get_nature_hp_next_add_value();
        card->get_nature_att_next_add_value();
        card->get_nature_def_next_add_value();
    });
}

void cardSkills(const Ids& ids) {
    pairs(ids, [](int id, int level) {
        CardConfig::shareConfig()->query_card_skill_type(id, level);
        CardConfig::shareConfig()->query_card_skill_type(id);
        card_skill_pObject::createFromJson("{\"3\": " + number(id) + ", \"4\": " + number(level) + "}");
    });
}

// Loads the whole list and needs no id; the parameter stays because Table::lookups has one
// signature for all tables.
void cardSkillBuffs(const Ids&) { CardConfig::shareConfig()->load_card_skill_buff_list(); }

void cardUnions(const Ids& ids) {
    CardConfig* cards = CardConfig::shareConfig();
    for (int id : ids) {
        cards->query_card_union(id);
        cards->query_card_union_card(id);
        cards->query_card_union_card_for_class_id(id);
        cards->query_card_union_by_class_id(id);
    }
}

void npcCards(const Ids& ids) {
    CardConfig::shareConfig()->load_npc_card_type_list();
    for (int id : ids) CardConfig::shareConfig()->query_npc_card_type_config_card_id(id);
}

void itemKinds(const Ids& ids) {
    for (int id : ids) {
        CardConfig::shareConfig()->query_item_type_config(id);
        LoadConfig::load_item_config(id);
        item_pObject::createFromJson("{\"2\": " + number(id) + "}");
    }
}

void roleTables(const Ids& ids) {
    LoadConfig::load_config_for_filename(1);
    pairs(ids, [](int id, int level) {
        LoadConfig::loadRoleExpForLevel(id);
        LoadConfig::load_role_title(id);
        LoadConfig::load_role_skill(id);
        LoadConfig::load_role_skill_level(id, level);
        role_pObject::createFromJson("{\"3\": " + number(level) + ", \"13\": " + number(id) + "}");
        role_skill_pObject::createFromJson("{\"2\": " + number(id) + ", \"3\": " + number(level) + "}");
    });
}

void awardTables(const Ids& ids) {
    // The comparators take rows, not ids, so they are reached by sorting the whole lists, once,
    // outside the pairs.
    CollectionsUtil::sortArray(LoadConfig::load_battle_pass_level_reward(),
                               battle_pass_levelObject::sort_battle_pass_level);
    CollectionsUtil::sortArray(LoadConfig::load_item_chip_compound(), item_chip_compoundObject::sort_item_chip_count);
    pairs(ids, [](int id, int type) {
        LoadConfig::load_battle_pass_level(id);
        LoadConfig::load_online_award_config(id);
        LoadConfig::load_small_config_number_type(id, type);
        LoadConfig::load_small_config_number(id);
        LoadConfig::load_small_config_id(id);
        LoadConfig::load_card_take(id);
        LoadConfig::load_card_take_object_id(id);
        LoadConfig::load_item_chip_for_id(id);
        LoadConfig::load_piece_for_id(id);
    });
}

void drops(const Ids& ids) {
    for (int id : ids) {
        LoadConfig::load_drop_object(id);
        LoadConfig::load_drop_object_for_drop_id(id);
        ItemConfig::shareConfig()->query_drop_object_for_drop_object_drop_id(id);
        ItemConfig::shareConfig()->query_drop_object_for_drop_id(id);
        ItemConfig::shareConfig()->query_drop_chapter_for_drop_chapter_type(id);
        BattleConfig::shareConfig()->loadDropForId(id);
    }
}

// The random picks repeat for the same input because tables_fuzz.cpp seeds the engine's random
// with 1 each time.
void texts(const Ids&) {
    LoadConfig::loadNameRoll();
    LoadConfig::loadTips();
}

void battles(const Ids& ids) {
    BattleConfig* battle = BattleConfig::shareConfig();
    // One-argument lookups run again for every b; only the two-argument ones gain new cases from
    // the pairing.
    pairs(ids, [battle](int a, int b) {
        battle->loadRankAward(a);
        battle->loadChaterForId(a);
        battle->load_chapter_config_for_chapter_index_and_type(a, b);
        battle->load_chapter_config_for_chapter_type(a);
        battle->loadChater(a);
        battle->loadSectionToSectionId(a);
        battle->loadSectionToChapterIdAndReqSectionId(a, b);
        battle->loadChaterToSection(a, b);
        battle->loadSectionToChapterId(a);
        battle->loadSectionsForChater(a);
        battle->loadNodeToSectionAndDiff(a, b);
        battle->loadNodeForSection(a);
        battle->loadNodeToID(a);
        battle->loadStageForIndex(a);
        battle->loadStageForId(a);
        battle->loadTemplateTypeForStageIdAndPos(a, b);
        battle->load_template_role_card_type(a);
        battle->load_template_monster_type(a, b);
        battle->load_template_monster_pos_is_boos(a, b);
        battle->loadUnionSkillForSkillId(a);
        battle->load_effect_type_for_skill_type(a);
        battle->load_effect_type_for_id(a);
        battle->load_battle_npc_object_for_id(a);
    });
}

void equipment(const Ids& ids) {
    equip_config* equip = equip_config::shareConfig();
    for (int id : ids) {
        equipObject* kind = equip->query_equip_by_type_id(id);
        equip->query_equip_by_type_id_str(number(id));
        equip->get_equip_name_by_type(id);
        std::vector<ST_EQUIP_STRENGTHEN_PROPERTY> steps;
        equip->fill_equip_strengthen_add_property_vect(kind, steps);
        equip->get_equip_suit(id);
        equip->get_suit_type_by_equip_type(id);
        // This vector arrives with six null entries, where steps and bonuses start empty. All
        // three are made anew for each id, so no result carries over.
        std::vector<equipObject*> slots(6, nullptr);
        equip->fill_suit_equip_type_vector(id, slots);
        std::vector<equip_suit_addObject*> bonuses;
        equip->get_equip_suit_vector(id, bonuses);
    }
}

// Every text may be shown as a sentence to fill: the mail templates are two.
void strings(const Ids& ids) {
    StringConfig* table = StringConfig::shareConfig();
    // The table's own text is the template. For id 5 the arguments are 5, "Ann", "5" and -1, so a
    // placeholder can meet a number, a text or a negative value.
    for (int id : ids) TextFormat::fill(table->getString(id), {id, "Ann", number(id), -1});
    for (int templateId : {1, 2}) {
        // The value of ct is itself JSON, held as a string. The raw literal keeps the backslashes,
        // without which the outer text would end that string at the first inner quote.
        mail_pObject::createFromJson(R"({"ct": "{\"rn\": \"Ann\", \"g\": 5}", "mtl": )" + number(templateId) + "}")
            ->get_content();
    }
}

void settings(const Ids&) {
    // Clearing comes first so that share() and init() start from the file now in place, not from
    // settings held since an earlier load.
    global_config::clear();
    global_config::share()->init();
}

// For tables without lookups: the entry point tests Table::rows for null but not Table::lookups,
// so each entry needs a function.
void none(const Ids&) {}

}  // namespace fuzz::lookups
