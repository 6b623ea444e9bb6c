// Table files: the first line names a table of the game ("card_type.json"),
// the rest is that file as a download under the writable folder, hiding the
// packaged one. Its rows are built by the row class of the table, both
// straight from the parsed file and from the row dictionaries, then the
// managers' lookups that read the table run with the numbers the file holds
// (and the ends of the integers) as ids, levels and amounts, the records
// whose rows come from it among them (support/TableLookups). The other
// tables are the packaged ones.
#include <json/value.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "GameData/LoadConfig.h"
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
#include "GameData/equip_suitObject.h"
#include "GameData/equip_suit_addObject.h"
#include "GameData/equip_suit_componentObject.h"
#include "GameData/equip_with_suitObject.h"
#include "GameData/logic_paramObject.h"
#include "GameData/npc_card_typeObject.h"
#include "GameData/role_nameObject.h"
#include "GameData/skill_effect_typeObject.h"
#include "GameData/stringObject.h"
#include "GameData/taskObject.h"
#include "GameData/task_awardObject.h"
#include "GameData/template_typeObject.h"
#include "GameData/union_skill_qteObject.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Engine.h"
#include "engine/platform/ParseJson.h"
#include "engine/platform/Random.h"
#include "support/FuzzGame.h"
#include "support/TableLookups.h"

namespace {

using namespace fuzz::lookups;  // the lookups of the table list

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

struct Table {
    const char* file;
    void (*rows)(const std::string& file);  // null: the file has no row class
    void (*lookups)(const Ids& ids);
};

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
