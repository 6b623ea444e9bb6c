/*
 * Defines the battle_pass_level row class and a comparator over its id.
 */
#include "GameData/battle_pass_levelObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(battle_pass_level)

bool battle_pass_levelObject::sort_battle_pass_level(lumen::Ref* a, lumen::Ref* b) {
    auto* x = dynamic_cast<battle_pass_levelObject*>(a);
    auto* y = dynamic_cast<battle_pass_levelObject*>(b);
    // Equal ids give false, as does a null or a row of another class.
    return x != nullptr && y != nullptr && x->getbattle_pass_level_id() > y->getbattle_pass_level_id();
}
