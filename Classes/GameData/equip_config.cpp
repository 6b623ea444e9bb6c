/*
 * Answers questions about equipment from five JSON tables held as dictionaries keyed by the id's
 * text. Only the table of equipment kinds is read when the shared instance is created; the queries
 * read the others on first use, by calling the matching load method before they touch a
 * dictionary. Suits are resolved by joining tables: a link row leads from an equipment kind to its
 * suit id, component rows lead from a suit to its kinds, and bonus rows carry the suit id they
 * belong to. The row pointers handed out belong to the tables, so they must not be kept past
 * clear.
 */
#include "GameData/equip_config.h"

#include "GameData/StringConfig.h"
#include "GameData/TableRows.h"
#include "PoCpp/equip_pObject.h"
#include "Util/CollectionsUtil.h"
#include "Util/NodexUtil.h"
#include "Util/Singletons.h"
#include "engine/base/Array.h"
#include "engine/platform/Log.h"

namespace {
// A table as a dictionary of rows by id, in storage order.
template <class Row, class IdOf>
lumen::Dictionary* byId(const std::string& file, IdOf idOf) {
    // The dictionary is created even when the table has no rows, so the load methods see a
    // non-null member afterwards and do not read the file again.
    lumen::Dictionary* dict = lumen::Dictionary::create();
    for (lumen::Ref* row : *table_rows::load<Row>(file))
        dict->set(NodexUtil::intValueToString(idOf(static_cast<Row*>(row))), row);
    return dict;
}

equip_config* s_instance = nullptr;

}  // namespace

equip_config* equip_config::shareConfig() {
    // The kinds table is loaded inside the factory, so get_equip_type_list works on a fresh
    // instance, while the other four getters return null until their load method has run.
    return Singletons::instance(s_instance, &equip_config::clear, [] {
        auto* config = new equip_config();
        config->load_equip_type_list();
        return config;
    });
}

void equip_config::clear() { Singletons::release(s_instance); }

void equip_config::load_equip_type_list() {
    // A table that is already set is kept, including one put in through the setter; setting null
    // makes the next load read the file again.
    if (equip_type_list_) return;
    set_equip_type_list(byId<equipObject>("equip.json", [](equipObject* r) { return r->getequip_id(); }));
}

void equip_config::load_equip_suit_add_list() {
    if (equip_suit_add_list_) return;
    set_equip_suit_add_list(byId<equip_suit_addObject>(
        "equip_suit_add.json", [](equip_suit_addObject* r) { return r->getequip_suit_add_id(); }));
}

void equip_config::load_equip_suit_component_list() {
    if (equip_suit_component_list_) return;
    set_equip_suit_component_list(byId<equip_suit_componentObject>(
        "equip_suit_component.json", [](equip_suit_componentObject* r) { return r->getequip_suit_component_id(); }));
}

void equip_config::load_equip_with_suit_list() {
    if (equip_with_suit_list_) return;
    set_equip_with_suit_list(byId<equip_with_suitObject>(
        "equip_with_suit.json", [](equip_with_suitObject* r) { return r->getequip_with_suit_id(); }));
}

void equip_config::load_equip_suit_list() {
    if (equip_suit_list_) return;
    set_equip_suit_list(
        byId<equip_suitObject>("equip_suit.json", [](equip_suitObject* r) { return r->getequip_suit_id(); }));
}

equipObject* equip_config::query_equip_by_type_id(int id) {
    load_equip_type_list();
    return equip_type_list_->get<equipObject>(NodexUtil::intValueToString(id));
}

equipObject* equip_config::query_equip_by_type_id_str(const std::string& id) {
    // The text is used as the key unchanged, so it must be spelled as intValueToString spells the
    // id: "7" finds kind 7, "07" does not.
    load_equip_type_list();
    return equip_type_list_->get<equipObject>(id);
}

std::string equip_config::get_equip_name_by_type(int id) {
    equipObject* kind = query_equip_by_type_id(id);
    // The row holds a string-table id, which StringConfig turns into the text; an unknown kind
    // gives an empty name.
    return kind != nullptr ? StringConfig::shareConfig()->getString(kind->getequip_name()) : std::string();
}

lumen::Color3B equip_config::get_equip_name_color_by_quality(int quality) const {
    // Only qualities 2, 3 and 4 have a colour of their own; 1, 0 and unknown values fall through
    // to white.
    switch (quality) {
        case 2: return lumen::Color3B(0, 255, 0);
        case 3: return lumen::Color3B(0, 0, 255);
        case 4: return lumen::Color3B(220, 115, 255);
        default: return lumen::Color3B(255, 255, 255);
    }
}

equip_suitObject* equip_config::get_equip_suit(int id) {
    load_equip_suit_list();
    return equip_suit_list_->get<equip_suitObject>(NodexUtil::intValueToString(id));
}

// Scans the link rows in storage order and returns the suit of the first one naming this kind. The
// table is keyed by the link's own id, so a direct lookup by equipment id is not possible.
int equip_config::get_suit_type_by_equip_type(int equip_id) {
    load_equip_with_suit_list();
    for (const auto& entry : *equip_with_suit_list_) {
        auto* link = static_cast<equip_with_suitObject*>(entry.second);
        if (link->getequip_with_suit_equip_id() == equip_id) return link->getequip_with_suit_suit_id();
    }
    // 0 means "belongs to no suit", which get_equip_suit_vector relies on, so no real suit may use
    // the id 0.
    return 0;
}

// Joins the component rows of one suit with the kinds table and returns how many components were
// placed. Slots without a component keep what the caller put there, so the vector should arrive
// sized and filled with null.
int equip_config::fill_suit_equip_type_vector(int suit_id, std::vector<equipObject*>& slots) {
    load_equip_suit_component_list();
    load_equip_type_list();
    load_equip_with_suit_list();
    int count = 0;
    for (const auto& entry : *equip_suit_component_list_) {
        auto* component = static_cast<equip_suit_componentObject*>(entry.second);
        if (component->getequip_suit_component_equip_suit_id() != suit_id) continue;
        equipObject* kind = query_equip_by_type_id(component->getequip_suit_component_equip_id());
        // A component naming an unknown kind is passed over without a log line and is not counted.
        if (kind == nullptr) continue;
        int position = kind->getequip_position();
        // The size test also covers a vector shorter than six: with four slots, position 5 is
        // skipped instead of being written past the end.
        if (position < 1 || position > 6 || static_cast<size_t>(position) > slots.size()) {
            lumen::logError("equipment kind %d has position %d, outside the six slots", kind->getequip_id(), position);
            continue;
        }
        // Positions count from 1 and the vector from 0, so position 3 goes to slots[2]. If two
        // components share a position, the later one stays in the slot and both are counted.
        slots[static_cast<size_t>(position - 1)] = kind;
        ++count;
    }
    return count;
}

// Maps a stat's string id to the matching value of a player's piece; a null piece and an unknown
// id both give 0, which looks the same as a stat of zero.
int equip_config::get_equip_property_by_string_id(equip_pObject* equip, int id) const {
    if (equip == nullptr) return 0;
    switch (id) {
        case kStatHp: return equip->get_hp();
        case kStatAttack: return equip->get_attack();
        case kStatDefense: return equip->get_defense();
        case kStatCrit: return equip->get_crit();
        case kStatAvoid: return equip->get_avoid();
        case kStatSpeed: return equip->get_speed();
        default: return 0;
    }
}

void equip_config::fill_equip_strengthen_add_property_vect(equipObject* kind,
                                                           std::vector<ST_EQUIP_STRENGTHEN_PROPERTY>& out) {
    if (kind == nullptr) return;
    // The order of this array is the order of the output. A kind with 30 life, 0 attack and 2
    // speed, the rest 0, appends {200016, 30} and then {200021, 2}.
    const ST_EQUIP_STRENGTHEN_PROPERTY steps[] = {
        {kStatHp, kind->getequip_strengthen_hp()},           {kStatAttack, kind->getequip_strengthen_attack()},
        {kStatDefense, kind->getequip_strengthen_defense()}, {kStatCrit, kind->getequip_strengthen_crit()},
        {kStatAvoid, kind->getequip_strengthen_avoid()},     {kStatSpeed, kind->getequip_strengthen_speed()},
    };
    for (const auto& step : steps) {
        if (step.value > 0) out.push_back(step);
    }
}

void equip_config::get_equip_suit_vector(int equip_id, std::vector<equip_suit_addObject*>& out) {
    load_equip_suit_add_list();
    load_equip_with_suit_list();
    // Cleared before the suit is looked up, so a kind without a suit leaves an empty list and not
    // the caller's old rows.
    out.clear();
    int suit_id = get_suit_type_by_equip_type(equip_id);
    if (suit_id == 0) return;
    lumen::Array* kept = lumen::Array::create();
    for (const auto& entry : *equip_suit_add_list_) {
        auto* bonus = static_cast<equip_suit_addObject*>(entry.second);
        lumen::logDebug("%d, suit_id=%d", bonus->getequip_suit_add_equip_suit_id(), suit_id);
        if (bonus->getequip_suit_add_equip_suit_id() == suit_id) kept->append(bonus);
    }
    // Table order says nothing about the steps: rows with component counts 4, 2 and 3 come out as
    // 2, 3, 4.
    CollectionsUtil::sortArray(kept, sort_equip_suit_add_by_component_count);
    // The rows stay alive in the table the config keeps.
    for (lumen::Ref* row : *kept) out.push_back(static_cast<equip_suit_addObject*>(row));
}

// The comparison is strict, so rows with equal counts give false both ways, as a sort needs. An
// object of another type also gives false.
bool equip_config::sort_equip_suit_add_by_component_count(lumen::Ref* a, lumen::Ref* b) {
    auto* x = dynamic_cast<equip_suit_addObject*>(a);
    auto* y = dynamic_cast<equip_suit_addObject*>(b);
    return x != nullptr && y != nullptr &&
           x->getequip_suit_add_component_count() < y->getequip_suit_add_component_count();
}
