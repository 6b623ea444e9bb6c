#pragma once
#include <vector>

#include "GameData/arena_awardObject.h"
#include "GameData/battle_copyObject.h"
#include "GameData/battle_copy_nodeObject.h"
#include "GameData/battle_copy_sectionObject.h"
#include "GameData/battle_npcObject.h"
#include "GameData/battle_npc_stageObject.h"
#include "GameData/drop_objectObject.h"
#include "GameData/skill_effect_typeObject.h"
#include "GameData/template_typeObject.h"
#include "GameData/union_skill_qteObject.h"
#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

// The instance and battle tables, kept as parsed rows (dictionaries). Every
// lookup returns new row objects, so each call returns rows of its own:
// copies of the rows built once from the kept dictionaries (built again when
// a list is replaced through its setter).
class BattleConfig : public lumen::Ref {
public:
    static BattleConfig* shareConfig();
    // Releases the tables and forgets them (the next access reads them again).
    static void clear();

#define BATTLE_CONFIG_MEMBER(NAME)                                          \
    virtual lumen::Array* get_##NAME() const { return NAME##_.list.get(); } \
    virtual void set_##NAME(lumen::Array* value) { NAME##_.list = value; }
    BATTLE_CONFIG_MEMBER(battle_copy_list)
    BATTLE_CONFIG_MEMBER(battle_copy_section_list)
    BATTLE_CONFIG_MEMBER(battle_copy_node_list)
    BATTLE_CONFIG_MEMBER(battle_npc_stage_list)
    BATTLE_CONFIG_MEMBER(battle_template_type_list)
    BATTLE_CONFIG_MEMBER(effect_type_list)
    BATTLE_CONFIG_MEMBER(battle_union_skill_qte_list)
    BATTLE_CONFIG_MEMBER(battle_drop_object_list)
    BATTLE_CONFIG_MEMBER(battle_npc_object_list)
    BATTLE_CONFIG_MEMBER(rank_award_object_list)
#undef BATTLE_CONFIG_MEMBER

    arena_awardObject* loadRankAward(int rank);
    battle_copyObject* loadChaterForId(int id);
    battle_copyObject* load_chapter_config_for_chapter_index_and_type(int chapter_index, int type);
    lumen::Array* load_chapter_config_for_chapter_type(int type);
    battle_copyObject* loadChater(int chapter_id);
    battle_copy_sectionObject* loadSectionToSectionId(int id);
    battle_copy_sectionObject* loadSectionToChapterIdAndReqSectionId(int chapter_id, int req_section_id);
    battle_copy_sectionObject* loadChaterToSection(int chapter_id, int id);
    battle_copy_sectionObject* loadSectionToChapterId(int chapter_id);
    lumen::Array* loadSectionsForChater(int chapter_id);
    battle_copy_nodeObject* loadNodeToSectionAndDiff(int section_id, int difficulty_type);
    lumen::Array* loadNodeForSection(int section_id);
    battle_copy_nodeObject* loadNodeToID(int id);
    battle_npc_stageObject* loadStageForIndex(int id);
    lumen::Array* loadStageForId(int npc_id);
    template_typeObject* loadTemplateTypeForStageIdAndPos(int template_type, int pos);
    // Screen points of formation positions: the player's side (template 1)
    // and the enemy's, from the visible centre and the halved offsets.
    lumen::Point load_template_role_card_type(int pos);
    lumen::Point load_template_monster_type(int template_type, int pos);
    bool load_template_monster_pos_is_boos(int template_type, int pos);
    lumen::Array* loadUnionSkillForSkillId(int skill_type);
    drop_objectObject* loadDropForId(int id);
    skill_effect_typeObject* load_effect_type_for_skill_type(int skill_type);
    skill_effect_typeObject* load_effect_type_for_id(int id);
    battle_npcObject* load_battle_npc_object_for_id(int id);

private:
    // One kept list, and the rows built from it on first use (built again
    // when the list is replaced).
    struct KeptList {
        lumen::RefPtr<lumen::Array> list;
        lumen::RefPtr<lumen::Array> built;  // the list the rows come from
        std::vector<lumen::RefPtr<JsonObject>> rows;
    };

    BattleConfig() = default;
    void init();

    KeptList battle_copy_list_;
    KeptList battle_copy_section_list_;
    KeptList battle_copy_node_list_;
    KeptList battle_npc_stage_list_;
    KeptList battle_template_type_list_;
    KeptList effect_type_list_;
    KeptList battle_union_skill_qte_list_;
    KeptList battle_drop_object_list_;
    KeptList battle_npc_object_list_;
    KeptList rank_award_object_list_;
};
