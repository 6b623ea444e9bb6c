/*
 * Turns a card's values into table rows and next-level gains, and supplies the orders for sorting
 * card lists. The rows are looked up from the values now held, at creation and again after each
 * merge. The gains are not stored: each call queries the nature table one level higher. The
 * quality orders read the held card-type row, so they depend on deriveRows having run.
 */
#include "PoCpp/card_pObject.h"

#include "GameData/CardConfig.h"
#include "PoCpp/NextLevel.h"

void card_pObject::deriveRows(bool merging) {
    CardConfig* cards = CardConfig::shareConfig();
    set_config(cards->query_card_type_config_card_id(get_card_type()));
    // The following row is looked up by the card's own type, so it is the
    // same row as config; it falls back to config when the lookup fails.
    card_typeObject* next = cards->query_card_type_config_card_id(get_card_type());
    set_next_config(next != nullptr ? next : get_config());
    // The first argument is the nature's number: 1 hp, 2 att, 3 def, 4 crit, 5 ni, 6 sp. The
    // next-level getters below pass the same numbers, so both places must change together.
    set_nature_att_config(cards->query_card_nature_config_card_nature_level(2, get_unruly_level()));
    set_nature_crit_config(cards->query_card_nature_config_card_nature_level(4, get_prudent_level()));
    set_nature_def_config(cards->query_card_nature_config_card_nature_level(3, get_firm_level()));
    set_nature_hp_config(cards->query_card_nature_config_card_nature_level(1, get_gen_level()));
    set_nature_ni_config(cards->query_card_nature_config_card_nature_level(5, get_goodness_level()));
    set_nature_sp_config(cards->query_card_nature_config_card_nature_level(6, get_sprightly_level()));
    // Integer division drops the last digit: types 120 to 129 all ask for class 12.
    set_union_config(cards->query_card_union_by_class_id(get_card_type() / 10));
    if (merging) return;
    // Reached only at creation. In-team 1 gives job 2, 2 gives 3 and 3 gives 1; other values leave
    // the initial 0.
    switch (get_in_team()) {
        case 1: set_team_job(2); break;
        case 2: set_team_job(3); break;
        case 3: set_team_job(1); break;
        default: break;
    }
}

namespace {

// The cast is unchecked, so a list sorted with these functions must hold only card_pObject
// records.
card_pObject* card(lumen::Ref* object) { return static_cast<card_pObject*>(object); }

// Where a card stands in the order of sort_in_team: the rest first, then
// team members, then captains.
int team_rank(card_pObject* c) {
    switch (c->get_in_team()) {
        case 2: return 2;
        case 1: return 1;
        default: return 0;
    }
}

}  // namespace

// For level 4 this reads the gain from the row of level 5. A missing row gives 0, as the top level
// does.
int card_pObject::next_add_value(int nature_type, int level) const {
    int next = 0;
    if (!nextLevelOf(level, next)) return 0;
    card_natureObject* row = CardConfig::shareConfig()->query_card_nature_config_card_nature_level(nature_type, next);
    return row != nullptr ? row->getcard_nature_add_value() : 0;
}

int card_pObject::get_nature_hp_next_add_value() const { return next_add_value(1, get_gen_level()); }
int card_pObject::get_nature_att_next_add_value() const { return next_add_value(2, get_unruly_level()); }
int card_pObject::get_nature_def_next_add_value() const { return next_add_value(3, get_firm_level()); }
int card_pObject::get_nature_crit_next_add_value() const { return next_add_value(4, get_prudent_level()); }
int card_pObject::get_nature_ni_next_add_value() const { return next_add_value(5, get_goodness_level()); }
int card_pObject::get_nature_sp_next_add_value() const { return next_add_value(6, get_sprightly_level()); }

int card_pObject::quality() const {
    card_typeObject* row = get_config();
    return row != nullptr ? row->getcard_type_quality() : 0;
}

bool card_pObject::sort_in_level(lumen::Ref* a, lumen::Ref* b) { return card(a)->get_level() < card(b)->get_level(); }

bool card_pObject::sort_in_level_low(lumen::Ref* a, lumen::Ref* b) {
    return card(a)->get_level() > card(b)->get_level();
}

bool card_pObject::sort_in_quality(lumen::Ref* a, lumen::Ref* b) { return card(a)->quality() < card(b)->quality(); }

bool card_pObject::sort_in_quality_low(lumen::Ref* a, lumen::Ref* b) { return card(a)->quality() > card(b)->quality(); }

bool card_pObject::sort_card_by_quality(lumen::Ref* a, lumen::Ref* b) {
    // Level counts only between equal qualities: quality 4 level 1 comes before quality 3 level
    // 10.
    if (card(a)->quality() != card(b)->quality()) return card(a)->quality() > card(b)->quality();
    return card(a)->get_level() > card(b)->get_level();
}

bool card_pObject::sort_team_job(lumen::Ref* a, lumen::Ref* b) {
    return card(a)->get_team_job() < card(b)->get_team_job();
}

bool card_pObject::sort_in_team(lumen::Ref* a, lumen::Ref* b) {
    int left = team_rank(card(a));
    int right = team_rank(card(b));
    // In-team values 2, 1, 3, 0 sort to 0, 3, 1, 2. Two captains, or two members, compare false
    // both ways and so count as equal.
    if (left != right) return left < right;
    // Outside the captain and the members: guards and the rest by value.
    return left == 0 && card(a)->get_in_team() < card(b)->get_in_team();
}
