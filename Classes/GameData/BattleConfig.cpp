/*
 * Loads ten JSON tables and answers lookups by scanning them in file order. init() gives each
 * parsed array to its setter; a lookup passes its list and a condition to firstRow or everyRow,
 * and both go through rowsOf, which turns the dictionaries into typed rows on first use. Matches
 * leave as copies, so the kept rows stay as they were built. One shared instance holds the tables
 * from shareConfig() until clear().
 */
#include "GameData/BattleConfig.h"

#include "GameData/LoadConfig.h"
#include "Util/CollectionsUtil.h"
#include "Util/Singletons.h"
#include "Util/VisibleRect.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/Log.h"

namespace {

// The rows of a kept list as Row objects: built once per list (an element
// that is not a dictionary gives a row of defaults), again when the list was
// replaced.
template <class Row, class Kept>
const std::vector<lumen::RefPtr<JsonObject>>& rowsOf(Kept& kept) {
    // Compares the array's address, not its content: a change made inside the same array goes
    // unnoticed, and only a replaced list is built again. As built holds a reference, the old
    // array cannot be freed and its address taken by a new list, which would pass for the old one.
    if (kept.built != kept.list.get()) {
        kept.rows.clear();
        // A null list leaves the rows empty, so lookups on it find nothing.
        if (kept.list) {
            kept.rows.reserve(kept.list->count());
            for (lumen::Ref* item : *kept.list)
                kept.rows.emplace_back(Row::createWithJsonData(lumen::as<lumen::Dictionary>(item)));
        }
        kept.built = kept.list;
    }
    return kept.rows;
}

// The first match in list order, as a new row.
template <class Row, class Kept, class Match>
Row* firstRow(Kept& kept, Match match) {
    for (const auto& item : rowsOf<Row>(kept)) {
        // The cast is unchecked. Rows are built once, as the type of the first lookup, so every
        // lookup on a list has to name the same Row type.
        auto* row = static_cast<Row*>(item.get());
        if (match(row)) return row->copyRow();
    }
    // Callers have to expect null when nothing matches.
    return nullptr;
}

// Every match in list order, as new rows in a new array.
template <class Row, class Kept, class Match>
lumen::Array* everyRow(Kept& kept, Match match) {
    // Made before the scan, so a search without a match returns an empty array, not null.
    lumen::Array* out = lumen::Array::create();
    for (const auto& item : rowsOf<Row>(kept)) {
        auto* row = static_cast<Row*>(item.get());
        if (match(row)) out->append(row->copyRow());
    }
    return out;
}

lumen::Point visibleCentre() { return VisibleRect::center(); }

BattleConfig* s_instance = nullptr;

}  // namespace

BattleConfig* BattleConfig::shareConfig() {
    return Singletons::instance(s_instance, &BattleConfig::clear, [] {
        auto* config = new BattleConfig();
        // Runs inside the builder, so the tables are set before a caller gets the object.
        config->init();
        return config;
    });
}

// Rows handed out earlier are copies and do not depend on the tables released here.
void BattleConfig::clear() { Singletons::release(s_instance); }

void BattleConfig::init() {
    lumen::logDebug("BattleConfig::init");
    // The order of these loads is free: nothing here links one table to another, and no row object
    // is built until a lookup asks for it.
    set_battle_copy_list(LoadConfig::loadJsonToArray("battle_copy.json"));
    set_battle_copy_section_list(LoadConfig::loadJsonToArray("battle_copy_section.json"));
    set_battle_copy_node_list(LoadConfig::loadJsonToArray("battle_copy_node.json"));
    set_battle_npc_stage_list(LoadConfig::loadJsonToArray("battle_npc_stage.json"));
    set_battle_template_type_list(LoadConfig::loadJsonToArray("template_type.json"));
    set_battle_union_skill_qte_list(LoadConfig::loadJsonToArray("union_skill_qte.json"));
    set_battle_drop_object_list(LoadConfig::loadJsonToArray("drop_object.json"));
    set_battle_npc_object_list(LoadConfig::loadJsonToArray("battle_npc.json"));
    set_effect_type_list(LoadConfig::loadJsonToArray("skill_effect_type.json"));
    set_rank_award_object_list(LoadConfig::loadJsonToArray("arena_award.json"));
}

// Both ends belong to the range: a row from 11 to 20 answers for 11 and for 20, while 21 needs
// another row or gives null. Where ranges overlap, the earlier row wins.
arena_awardObject* BattleConfig::loadRankAward(int rank) {
    return firstRow<arena_awardObject>(rank_award_object_list_, [rank](arena_awardObject* r) {
        return r->getarena_award_start_rank() <= rank && rank <= r->getarena_award_end_rank();
    });
}

battle_copyObject* BattleConfig::loadChaterForId(int id) {
    return firstRow<battle_copyObject>(battle_copy_list_,
                                       [id](battle_copyObject* r) { return r->getbattle_copy_id() == id; });
}

battle_copyObject* BattleConfig::load_chapter_config_for_chapter_index_and_type(int chapter_index, int type) {
    return firstRow<battle_copyObject>(battle_copy_list_, [=](battle_copyObject* r) {
        return r->getbattle_copy_chapter_index() == chapter_index && r->getbattle_copy_type() == type;
    });
}

lumen::Array* BattleConfig::load_chapter_config_for_chapter_type(int type) {
    return everyRow<battle_copyObject>(battle_copy_list_,
                                       [type](battle_copyObject* r) { return r->getbattle_copy_type() == type; });
}

// Matches battle_copy_req_chapter_id, not the row's own id as loadChaterForId does: a row with id
// 4 and a req_chapter_id of 3 is found by asking for 3.
battle_copyObject* BattleConfig::loadChater(int chapter_id) {
    return firstRow<battle_copyObject>(battle_copy_list_, [chapter_id](battle_copyObject* r) {
        return r->getbattle_copy_req_chapter_id() == chapter_id;
    });
}

battle_copy_sectionObject* BattleConfig::loadSectionToSectionId(int id) {
    return firstRow<battle_copy_sectionObject>(
        battle_copy_section_list_, [id](battle_copy_sectionObject* r) { return r->getbattle_copy_section_id() == id; });
}

battle_copy_sectionObject* BattleConfig::loadSectionToChapterIdAndReqSectionId(int chapter_id, int req_section_id) {
    return firstRow<battle_copy_sectionObject>(battle_copy_section_list_, [=](battle_copy_sectionObject* r) {
        return r->getbattle_copy_section_capter_id() == chapter_id &&
               r->getbattle_copy_section_req_section_id() == req_section_id;
    });
}

// Stricter than loadSectionToSectionId: a section that exists but belongs to another chapter gives
// null.
battle_copy_sectionObject* BattleConfig::loadChaterToSection(int chapter_id, int id) {
    return firstRow<battle_copy_sectionObject>(battle_copy_section_list_, [=](battle_copy_sectionObject* r) {
        return r->getbattle_copy_section_capter_id() == chapter_id && r->getbattle_copy_section_id() == id;
    });
}

// Gives the first section in file order, whatever its type, which need not be the first one
// loadSectionsForChater returns, as that filters and sorts.
battle_copy_sectionObject* BattleConfig::loadSectionToChapterId(int chapter_id) {
    return firstRow<battle_copy_sectionObject>(battle_copy_section_list_, [chapter_id](battle_copy_sectionObject* r) {
        return r->getbattle_copy_section_capter_id() == chapter_id;
    });
}

lumen::Array* BattleConfig::loadSectionsForChater(int chapter_id) {
    lumen::Array* rows =
        everyRow<battle_copy_sectionObject>(battle_copy_section_list_, [chapter_id](battle_copy_sectionObject* r) {
            // Sections of any type other than 1 are left out of the chapter's list.
            return r->getbattle_copy_section_capter_id() == chapter_id && r->getbattle_copy_section_type() == 1;
        });
    // Sorts the new array only; the kept rows stay in file order, on which the first-match lookups
    // depend.
    CollectionsUtil::sortArray(rows, battle_copy_sectionObject::sort_section_id);
    return rows;
}

battle_copy_nodeObject* BattleConfig::loadNodeToSectionAndDiff(int section_id, int difficulty_type) {
    return firstRow<battle_copy_nodeObject>(battle_copy_node_list_, [=](battle_copy_nodeObject* r) {
        return r->getbattle_copy_node_section_id() == section_id &&
               r->getbattle_copy_node_difficulty_type() == difficulty_type;
    });
}

// Returns the section's nodes of all difficulties in file order; loadNodeToSectionAndDiff narrows
// them to one.
lumen::Array* BattleConfig::loadNodeForSection(int section_id) {
    return everyRow<battle_copy_nodeObject>(battle_copy_node_list_, [section_id](battle_copy_nodeObject* r) {
        return r->getbattle_copy_node_section_id() == section_id;
    });
}

battle_copy_nodeObject* BattleConfig::loadNodeToID(int id) {
    return firstRow<battle_copy_nodeObject>(
        battle_copy_node_list_, [id](battle_copy_nodeObject* r) { return r->getbattle_copy_node_id() == id; });
}

// Takes a row's id in spite of the name, and gives at most one row. loadStageForId matches the npc
// id instead and gives all of that npc's rows.
battle_npc_stageObject* BattleConfig::loadStageForIndex(int id) {
    return firstRow<battle_npc_stageObject>(
        battle_npc_stage_list_, [id](battle_npc_stageObject* r) { return r->getbattle_npc_stage_id() == id; });
}

lumen::Array* BattleConfig::loadStageForId(int npc_id) {
    return everyRow<battle_npc_stageObject>(battle_npc_stage_list_, [npc_id](battle_npc_stageObject* r) {
        return r->getbattle_npc_stage_npc_id() == npc_id;
    });
}

// Callers count positions from 0 and the table counts from 1, so pos 0 finds the row whose
// position_type is 1. The point and boss lookups below all come through here and share this shift.
template_typeObject* BattleConfig::loadTemplateTypeForStageIdAndPos(int template_type, int pos) {
    // Compared wide: the last position a battle can name has no row after it.
    return firstRow<template_typeObject>(battle_template_type_list_, [=](template_typeObject* r) {
        return r->gettemplate_type_template_type() == template_type &&
               r->gettemplate_type_position_type() == static_cast<long long>(pos) + 1;
    });
}

// Subtracts the y offset where load_template_monster_type adds it. With the centre at (320, 480)
// and offsets of -101 and 301, the halves are -50 and 150 and the point is (270, 330).
lumen::Point BattleConfig::load_template_role_card_type(int pos) {
    template_typeObject* row = loadTemplateTypeForStageIdAndPos(1, pos);
    // A position without a row gives the origin, not the visible centre.
    if (row == nullptr) return lumen::Point(0, 0);
    lumen::Point centre = visibleCentre();
    // Integer halves, truncated toward zero, before the point is made.
    int dx = row->gettemplate_type_position_x() / 2;
    int dy = row->gettemplate_type_position_y() / 2;
    return lumen::Point(centre.x + static_cast<float>(dx), centre.y - static_cast<float>(dy));
}

// The caller names the template here, and the halved y is added: the same centre (320, 480) and
// offsets -101 and 301 give (270, 630), the player's point mirrored about the centre's height.
lumen::Point BattleConfig::load_template_monster_type(int template_type, int pos) {
    template_typeObject* row = loadTemplateTypeForStageIdAndPos(template_type, pos);
    if (row == nullptr) return lumen::Point(0, 0);
    lumen::Point centre = visibleCentre();
    int dx = row->gettemplate_type_position_x() / 2;
    int dy = row->gettemplate_type_position_y() / 2;
    return lumen::Point(centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy));
}

bool BattleConfig::load_template_monster_pos_is_boos(int template_type, int pos) {
    template_typeObject* row = loadTemplateTypeForStageIdAndPos(template_type, pos);
    // Any value but 0 marks a boss position, and a position without a row counts as an ordinary
    // one.
    return row != nullptr && row->gettemplate_type_boss_position() != 0;
}

lumen::Array* BattleConfig::loadUnionSkillForSkillId(int skill_type) {
    return everyRow<union_skill_qteObject>(battle_union_skill_qte_list_, [skill_type](union_skill_qteObject* r) {
        return r->getunion_skill_qte_skill_type() == skill_type;
    });
}

drop_objectObject* BattleConfig::loadDropForId(int id) {
    return firstRow<drop_objectObject>(battle_drop_object_list_,
                                       [id](drop_objectObject* r) { return r->getdrop_object_id() == id; });
}

// When several effects share a skill type, the earliest in the file answers;
// load_effect_type_for_id picks one by its own id.
skill_effect_typeObject* BattleConfig::load_effect_type_for_skill_type(int skill_type) {
    return firstRow<skill_effect_typeObject>(effect_type_list_, [skill_type](skill_effect_typeObject* r) {
        return r->getskill_effect_type_skill_type() == skill_type;
    });
}

skill_effect_typeObject* BattleConfig::load_effect_type_for_id(int id) {
    return firstRow<skill_effect_typeObject>(
        effect_type_list_, [id](skill_effect_typeObject* r) { return r->getskill_effect_type_id() == id; });
}

battle_npcObject* BattleConfig::load_battle_npc_object_for_id(int id) {
    return firstRow<battle_npcObject>(battle_npc_object_list_,
                                      [id](battle_npcObject* r) { return r->getbattle_npc_id() == id; });
}
