/*
 * Takes the section's row by chapter id and section id together, and orders section records for a
 * sort.
 */
#include "PoCpp/battle_copy_section_log_pObject.h"

#include "GameData/BattleConfig.h"

void battle_copy_section_log_pObject::deriveRows() {
    set_section_config(BattleConfig::shareConfig()->loadChaterToSection(get_chapter_id(), get_section_id()));
}

bool battle_copy_section_log_pObject::sort_section_index(lumen::Ref* a, lumen::Ref* b) {
    // The casts are unchecked: both objects must be section records.
    auto* left = static_cast<battle_copy_section_log_pObject*>(a);
    auto* right = static_cast<battle_copy_section_log_pObject*>(b);
    return left->get_section_id() < right->get_section_id();
}
