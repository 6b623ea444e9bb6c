// Table files: the first line names a table of the game ("card_type.json"),
// the rest is that file as a download under the writable folder, hiding the
// packaged one. Its rows are built by the row class of the table, both
// straight from the parsed file and from the row dictionaries, then the
// managers' lookups that read the table run with the numbers the file holds
// (and a few edge values) as ids, levels and amounts, the records whose
// rows come from it among them. The other tables are the packaged ones.
#include <json/value.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "GameData/BattleConfig.h"
#include "GameData/CardConfig.h"
#include "GameData/ItemConfig.h"
#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/TableRows.h"
#include "GameData/arena_awardObject.h"
#include "GameData/battle_copyObject.h"
#include "GameData/battle_copy_nodeObject.h"
#include "GameData/battle_copy_sectionObject.h"
#include "GameData/battle_npcObject.h"
#include "GameData/battle_npc_stageObject.h"
#include "GameData/boss_battleObject.h"
#include "GameData/boss_battle_awardObject.h"
#include "GameData/buff_typeObject.h"
#include "GameData/card_levelObject.h"
#include "GameData/card_natureObject.h"
#include "GameData/card_skill_buff_typeObject.h"
#include "GameData/card_skill_typeObject.h"
#include "GameData/card_typeObject.h"
#include "GameData/card_unionObject.h"
#include "GameData/card_union_by_class_idObject.h"
#include "GameData/card_union_cardObject.h"
#include "GameData/create_role_cardObject.h"
#include "GameData/drop_chapterObject.h"
#include "GameData/equipObject.h"
#include "GameData/equip_config.h"
#include "GameData/equip_suitObject.h"
#include "GameData/equip_suit_addObject.h"
#include "GameData/equip_suit_componentObject.h"
#include "GameData/equip_with_suitObject.h"
#include "GameData/global_config.h"
#include "GameData/logic_paramObject.h"
#include "GameData/npc_card_typeObject.h"
#include "GameData/role_nameObject.h"
#include "GameData/skill_effect_typeObject.h"
#include "GameData/stringObject.h"
#include "GameData/taskObject.h"
#include "GameData/task_awardObject.h"
#include "GameData/template_typeObject.h"
#include "GameData/union_skill_qteObject.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/card_skill_pObject.h"
#include "PoCpp/item_pObject.h"
#include "PoCpp/mail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "PoCpp/role_skill_pObject.h"
#include "Util/CollectionsUtil.h"
#include "Util/TextFormat.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Engine.h"
#include "engine/platform/ParseJson.h"
#include "engine/platform/Random.h"
#include "support/FuzzGame.h"

namespace {

using Ids = std::vector<int>;

// The numbers of the file's first rows, then the edge values: enough to
// reach the rows a lookup finds and the ends of the integers, few enough
// for the lookups of two and three of them to stay quick.
constexpr size_t kRowsRead = 4;
constexpr size_t kIdsTaken = 5;

Ids idsOf(const std::string& body) {
    Ids ids;
    auto take = [&ids](int value) {
        for (int id : ids) {
            if (id == value) return;
        }
        ids.push_back(value);
    };
    Json::Value root;
    if (lumen::parseJson(body, root) && root.isArray()) {
        for (Json::ArrayIndex i = 0; i < root.size() && i < kRowsRead && ids.size() < kIdsTaken; ++i) {
            if (!root[i].isObject()) continue;
            for (const std::string& key : root[i].getMemberNames()) {
                const Json::Value& value = root[i][key];
                if (value.isInt() && ids.size() < kIdsTaken) take(value.asInt());
            }
        }
    }
    for (int edge : {0, INT_MAX, INT_MIN}) take(edge);
    return ids;
}

template <class Visit>
void pairs(const Ids& ids, Visit visit) {
    for (int a : ids) {
        for (int b : ids) visit(a, b);
    }
}

std::string number(int id) { return std::to_string(id); }

// --- the rows of a table, as the managers build them

template <class Row>
void rowsOf(const std::string& file) {
    for (lumen::Ref* item : *table_rows::load<Row>(file)) {
        Row::createWithJsonData(static_cast<Row*>(item)->copyRow()->toJsonDictionary());
    }
    for (lumen::Ref* item : *LoadConfig::loadJsonToArray(file)) {
        Row::createWithJsonData(lumen::as<lumen::Dictionary>(item));
    }
}

// --- the lookups of each table

void cardTypes(const Ids& ids) {
    for (int id : ids) {
        CardConfig::shareConfig()->query_card_type_config_card_id(id);
        card_pObject::createFromJson("{\"2\": " + number(id) + "}")->quality();
    }
}

void cardLevels(const Ids& ids) {
    CardConfig* cards = CardConfig::shareConfig();
    pairs(ids, [cards, &ids](int quality, int level) {
        cards->query_card_level(quality, level);
        cards->query_card_level_for_exp(quality, level);
        cards->query_card_level_for_gold(quality, level);
        for (int amount : ids) {
            cards->query_card_level_fromCurLevel_for_exp(quality, level, amount);
            cards->query_card_level_fromCurLevel_for_gold(quality, level, amount);
        }
    });
}

void cardNatures(const Ids& ids) {
    pairs(ids, [](int type, int level) {
        CardConfig::shareConfig()->query_card_nature_config_card_nature_level(type, level);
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

void texts(const Ids&) {
    LoadConfig::loadNameRoll();
    LoadConfig::loadTips();
}

void battles(const Ids& ids) {
    BattleConfig* battle = BattleConfig::shareConfig();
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
        std::vector<equipObject*> slots(6, nullptr);
        equip->fill_suit_equip_type_vector(id, slots);
        std::vector<equip_suit_addObject*> bonuses;
        equip->get_equip_suit_vector(id, bonuses);
    }
}

// Every text may be shown as a sentence to fill: the mail templates are two.
void strings(const Ids& ids) {
    StringConfig* table = StringConfig::shareConfig();
    for (int id : ids) TextFormat::fill(table->getString(id), {id, "Ann", number(id), -1});
    for (int templateId : {1, 2}) {
        mail_pObject::createFromJson(R"({"ct": "{\"rn\": \"Ann\", \"g\": 5}", "mtl": )" + number(templateId) + "}")
            ->get_content();
    }
}

void settings(const Ids&) {
    global_config::clear();
    global_config::share()->init();
}

struct Table {
    const char* file;
    void (*rows)(const std::string& file);  // null: the file has no row class
    void (*lookups)(const Ids& ids);
};

void none(const Ids&) {}

const Table kTables[] = {
    {"arena_award.json", rowsOf<arena_awardObject>, battles},
    {"battle_copy.json", rowsOf<battle_copyObject>, battles},
    {"battle_copy_node.json", rowsOf<battle_copy_nodeObject>, battles},
    {"battle_copy_section.json", rowsOf<battle_copy_sectionObject>, battles},
    {"battle_npc.json", rowsOf<battle_npcObject>, battles},
    {"battle_npc_stage.json", rowsOf<battle_npc_stageObject>, battles},
    {"battle_pass_level.json", rowsOf<battle_pass_levelObject>, awardTables},
    {"boss_battle.json", rowsOf<boss_battleObject>, none},
    {"boss_battle_award.json", rowsOf<boss_battle_awardObject>, none},
    {"buff_type.json", rowsOf<buff_typeObject>, none},
    {"card_level.json", rowsOf<card_levelObject>, cardLevels},
    {"card_nature.json", rowsOf<card_natureObject>, cardNatures},
    {"card_skill_buff_type.json", rowsOf<card_skill_buff_typeObject>, cardSkillBuffs},
    {"card_skill_type.json", rowsOf<card_skill_typeObject>, cardSkills},
    {"card_take.json", rowsOf<card_takeObject>, awardTables},
    {"card_take_object.json", rowsOf<card_take_objectObject>, awardTables},
    {"card_type.json", rowsOf<card_typeObject>, cardTypes},
    {"card_union.json", rowsOf<card_unionObject>, cardUnions},
    {"card_union_by_class_id.json", rowsOf<card_union_by_class_idObject>, cardUnions},
    {"card_union_card.json", rowsOf<card_union_cardObject>, cardUnions},
    {"create_role_card.json", rowsOf<create_role_cardObject>, roleTables},
    {"drop_chapter.json", rowsOf<drop_chapterObject>, drops},
    {"drop_object.json", rowsOf<drop_objectObject>, drops},
    {"equip.json", rowsOf<equipObject>, equipment},
    {"equip_suit.json", rowsOf<equip_suitObject>, equipment},
    {"equip_suit_add.json", rowsOf<equip_suit_addObject>, equipment},
    {"equip_suit_component.json", rowsOf<equip_suit_componentObject>, equipment},
    {"equip_with_suit.json", rowsOf<equip_with_suitObject>, equipment},
    {"frist_name.json", nullptr, texts},
    {"game_settings.json", nullptr, settings},
    {"item_chip.json", rowsOf<item_chipObject>, awardTables},
    {"item_chip_compound.json", rowsOf<item_chip_compoundObject>, awardTables},
    {"item_type.json", rowsOf<item_typeObject>, itemKinds},
    {"logic_param.json", rowsOf<logic_paramObject>, none},
    {"npc_card_type.json", rowsOf<npc_card_typeObject>, npcCards},
    {"online_award.json", rowsOf<online_awardObject>, awardTables},
    {"role_exp.json", rowsOf<role_expObject>, roleTables},
    {"role_name.json", rowsOf<role_nameObject>, none},
    {"role_skill.json", rowsOf<role_skillObject>, roleTables},
    {"role_skill_level.json", rowsOf<role_skill_levelObject>, roleTables},
    {"role_title.json", rowsOf<role_titleObject>, roleTables},
    {"second_name.json", nullptr, texts},
    {"skill_effect_type.json", rowsOf<skill_effect_typeObject>, battles},
    {"small_game_type.json", rowsOf<small_game_typeObject>, awardTables},
    {"string.json", rowsOf<stringObject>, strings},
    {"task.json", rowsOf<taskObject>, none},
    {"task_award.json", rowsOf<task_awardObject>, none},
    {"template_type.json", rowsOf<template_typeObject>, battles},
    {"tip.json", nullptr, texts},
    {"union_skill_qte.json", rowsOf<union_skill_qteObject>, battles},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumen::Engine& engine = fuzz::gameEngine();
    // The random name and tip draw from the same sequence on every input.
    engine.random().seed48(1);
    const fuzz::NamedInput input = fuzz::splitName(data, size);
    for (const Table& table : kTables) {
        if (input.name != table.file) continue;
        const std::string download = std::string("Json/") + table.file;
        fuzz::writeDownload(download, input.body);
        if (table.rows != nullptr) table.rows(table.file);
        table.lookups(idsOf(input.body));
        fuzz::removeDownload(download);
    }
    // Every manager forgets its tables, so the next input reads its files again.
    fuzz::endInput();
    return 0;
}
