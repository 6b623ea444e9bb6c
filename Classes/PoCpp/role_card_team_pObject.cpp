/*
 * Orders team slots by position, for sorting arrays that hold them as plain references.
 */
#include "PoCpp/role_card_team_pObject.h"

// The casts are unchecked, so each element must be a role_card_team_pObject. The comparison has to
// stay strict: with <=, two equal positions would each claim to come first.
bool role_card_team_pObject::sort_team_pos(lumen::Ref* a, lumen::Ref* b) {
    auto* left = static_cast<role_card_team_pObject*>(a);
    auto* right = static_cast<role_card_team_pObject*>(b);
    return left->get_team_position() < right->get_team_position();
}
