#pragma once
// One card of a battle team: its type, place and starting HP (its HP bar is
// full at that value), its skill row, and the card row it is drawn from.
// Which table the card row comes from is the target type, given by the card
// field from the team's kind: 1 the card table, 2 the NPC card table.
#include <string>

#include "GameData/card_skill_typeObject.h"
#include "GameData/card_typeObject.h"
#include "GameData/npc_card_typeObject.h"
#include "PoCpp/MemberRecord.h"

#define WarTargetObject_KEYS(I, T) \
    I("i", card_id)                \
    I("tp", card_type)             \
    I("po", card_pos) I("hp", card_hp) I("lv", card_level) I("sk_tp", card_skill_type) I("tim", card_hit_time)

class WarTargetObject : public MemberRecord {
    MEMBER_RECORD(WarTargetObject, WarTargetObject_KEYS)
    static WarTargetObject* createWithJson(const std::string& text) { return createFromJson(text); }

    // The card row: a card_typeObject or an npc_card_typeObject, null until
    // set_target_type finds one.
    RECORD_ROW(JsonObject, card_config)
    // The level-1 row of the card's skill, null when there is none.
    RECORD_ROW(card_skill_typeObject, card_skill_config)

    int get_target_type() const { return target_type_; }
    // Stores the type; 1 and 2 look the card row up again in their table,
    // any other value leaves the row as it is.
    void set_target_type(int type);
    // The card row as the table each type reads (null for a row of the
    // other table).
    card_typeObject* get_for_card_config() const;
    npc_card_typeObject* get_for_npc_card_type_config() const;

    // What the card is drawn with; without a row of the target type's
    // table: no image (""), quality 1, attack effect 1.
    std::string get_card_type_image_file() const;
    int get_card_type_quality() const;
    int get_common_attack_effect() const;

protected:
    void deriveRows() override;

private:
    int target_type_ = 1;
};
