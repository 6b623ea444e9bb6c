#pragma once
// One card a player owns: type, level and experience, the attributes as the
// server computed them, its place in the card team and the levels of its six
// natures. Beside the values it holds the card-type row, one nature row per
// nature and the union row of its card class, all looked up at creation, and
// the team job by which the team picker orders cards.
#include <string>

#include "GameData/card_natureObject.h"
#include "GameData/card_typeObject.h"
#include "GameData/card_union_by_class_idObject.h"
#include "PoCpp/DictionaryRecord.h"

#define card_pObject_KEYS(I, T)                                                                                  \
    I("0", id)                                                                                                   \
    I("1", account_id) I("2", card_type) I("3", exp) I("4", level) I("5", skill_probability) I("6", in_team)     \
        I("7", hp) I("8", hp_total) I("9", att) I("10", att_total) I("11", def) I("12", def_total) I("13", crit) \
            I("14", crit_total) I("15", avoid) I("16", avoid_total) I("17", speed) I("18", speed_total)          \
                I("19", gen_level) I("20", unruly_level) I("21", firm_level) I("22", prudent_level)              \
                    I("23", goodness_level) I("24", sprightly_level) I("25", f_capacity)

class card_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(card_pObject, card_pObject_KEYS)
    RECORD_ROW(card_typeObject, config)
    RECORD_ROW(card_typeObject, next_config)
    RECORD_ROW(card_natureObject, nature_hp_config)
    RECORD_ROW(card_natureObject, nature_att_config)
    RECORD_ROW(card_natureObject, nature_def_config)
    RECORD_ROW(card_natureObject, nature_ni_config)
    RECORD_ROW(card_natureObject, nature_sp_config)
    RECORD_ROW(card_natureObject, nature_crit_config)
    RECORD_ROW(card_union_by_class_idObject, union_config)
    // Orders the team picker by: outside the team (0), guard (1), member (2),
    // captain (3).
    virtual int get_team_job() const { return team_job_; }
    virtual void set_team_job(int job) { team_job_ = job; }

    // The attribute gain of each nature's next level; 0 at the top level.
    int get_nature_hp_next_add_value() const;
    int get_nature_att_next_add_value() const;
    int get_nature_def_next_add_value() const;
    int get_nature_crit_next_add_value() const;
    int get_nature_ni_next_add_value() const;
    int get_nature_sp_next_add_value() const;

    // Sort orders of the card lists ("quality" is the card-type row's, 0
    // without a row). Each is a strict weak order.
    static bool sort_in_level(lumen::Ref* a, lumen::Ref* b);         // lower level first
    static bool sort_in_level_low(lumen::Ref* a, lumen::Ref* b);     // higher level first
    static bool sort_in_quality(lumen::Ref* a, lumen::Ref* b);       // lower quality first
    static bool sort_in_quality_low(lumen::Ref* a, lumen::Ref* b);   // higher quality first
    static bool sort_card_by_quality(lumen::Ref* a, lumen::Ref* b);  // quality, then level, both high first
    static bool sort_team_job(lumen::Ref* a, lumen::Ref* b);         // lower team job first
    // Captains last, then team members, then the rest by in-team value.
    static bool sort_in_team(lumen::Ref* a, lumen::Ref* b);

    int quality() const;

private:
    int next_add_value(int nature_type, int level) const;
    int team_job_ = 0;

protected:
    void deriveRows(bool merging) override;
};
