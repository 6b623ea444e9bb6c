/*
 * Defines the battle_copy_section row class and a comparator over its section_index.
 */
#include "GameData/battle_copy_sectionObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(battle_copy_section)

bool battle_copy_sectionObject::sort_section_id(lumen::Ref* a, lumen::Ref* b) {
    auto* x = dynamic_cast<battle_copy_sectionObject*>(a);
    auto* y = dynamic_cast<battle_copy_sectionObject*>(b);
    // The comparison is strict: 5 against 3 is true, equal indexes are false, and so is a null or
    // foreign row.
    return x != nullptr && y != nullptr &&
           x->getbattle_copy_section_section_index() > y->getbattle_copy_section_section_index();
}
