#pragma once
#include <string>
#include <vector>

#include "GameData/equipObject.h"
#include "GameData/equip_suitObject.h"
#include "GameData/equip_suit_addObject.h"
#include "GameData/equip_suit_componentObject.h"
#include "GameData/equip_with_suitObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

class equip_pObject;

// One strengthening bonus: the string-table id of the stat's name and the value.
struct ST_EQUIP_STRENGTHEN_PROPERTY {
    int32_t string_id;
    int32_t value;
};

// The equipment tables, each a dictionary of rows by id (a later row of an
// id replaces the earlier one and takes its place at the end), the colours
// of equipment names and the strengthening bonuses.
class equip_config : public lumen::Ref {
public:
    static constexpr int kStatHp = 200016;
    static constexpr int kStatAttack = 200017;
    static constexpr int kStatDefense = 200018;
    static constexpr int kStatCrit = 200019;
    static constexpr int kStatAvoid = 200020;
    static constexpr int kStatSpeed = 200021;

    static equip_config* shareConfig();
    // Releases the tables and forgets them (the next access reads them again).
    static void clear();

#define EQUIP_CONFIG_MEMBER(NAME)                                           \
    virtual lumen::Dictionary* get_##NAME() const { return NAME##_.get(); } \
    virtual void set_##NAME(lumen::Dictionary* value) { NAME##_ = value; }
    EQUIP_CONFIG_MEMBER(equip_type_list)
    EQUIP_CONFIG_MEMBER(equip_suit_add_list)
    EQUIP_CONFIG_MEMBER(equip_suit_component_list)
    EQUIP_CONFIG_MEMBER(equip_with_suit_list)
    EQUIP_CONFIG_MEMBER(equip_suit_list)
#undef EQUIP_CONFIG_MEMBER

    void load_equip_type_list();
    void load_equip_suit_add_list();
    void load_equip_suit_component_list();
    void load_equip_with_suit_list();
    void load_equip_suit_list();

    equipObject* query_equip_by_type_id(int id);
    equipObject* query_equip_by_type_id_str(const std::string& id);
    std::string get_equip_name_by_type(int id);
    lumen::Color3B get_equip_name_color_by_quality(int quality) const;
    lumen::Color3B get_property_color() const { return lumen::Color3B(255, 60, 0); }
    equip_suitObject* get_equip_suit(int id);
    int get_suit_type_by_equip_type(int equip_id);
    // Puts the suit's equipment kinds into slots position - 1 of the six;
    // a component whose position lies outside 1 to 6 is skipped and logged.
    int fill_suit_equip_type_vector(int suit_id, std::vector<equipObject*>& slots);
    int get_equip_property_by_string_id(equip_pObject* equip, int id) const;
    // Appends the kind's strengthening bonuses (life, attack, defence, crit,
    // dodge, speed, those above 0); `out` is not cleared.
    void fill_equip_strengthen_add_property_vect(equipObject* kind, std::vector<ST_EQUIP_STRENGTHEN_PROPERTY>& out);
    // The bonus steps of the kind's suit, by ascending component count.
    void get_equip_suit_vector(int equip_id, std::vector<equip_suit_addObject*>& out);

    static bool sort_equip_suit_add_by_component_count(lumen::Ref* a, lumen::Ref* b);

private:
    equip_config() = default;

    lumen::RefPtr<lumen::Dictionary> equip_type_list_;
    lumen::RefPtr<lumen::Dictionary> equip_suit_add_list_;
    lumen::RefPtr<lumen::Dictionary> equip_suit_component_list_;
    lumen::RefPtr<lumen::Dictionary> equip_with_suit_list_;
    lumen::RefPtr<lumen::Dictionary> equip_suit_list_;
};
