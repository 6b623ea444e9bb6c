/*
 * Resolves a battle card's table rows and reads its drawing values from them. The skill row
 * follows from the record's own skill type, while the card row waits for set_target_type, which
 * picks the table. The value getters then go through rowValue, which checks the target type and
 * the row's real class before reading.
 */
#include "WarScene/WarTargetObject.h"

#include "GameData/CardConfig.h"
#include "WarScene/BattleTypes.h"
#include "engine/platform/Log.h"

namespace {
constexpr int kNoQuality = 1;
constexpr int kPlainAttackEffect = 1;

// A value of the card row of the target type's table, or `none` without one.
template <class Value>
Value rowValue(const WarTargetObject& card, Value (card_typeObject::*ofCard)() const,
               Value (npc_card_typeObject::*ofNpc)() const, Value none) {
    if (card.get_target_type() == E_TEAM_KIND_PLAYER_CARDS) {
        if (card_typeObject* row = card.get_for_card_config()) return (row->*ofCard)();
    } else if (card.get_target_type() == E_TEAM_KIND_NPC_CARDS) {
        if (npc_card_typeObject* row = card.get_for_npc_card_type_config()) return (row->*ofNpc)();
    }
    // Reached for an unknown target type, or when the row is missing or belongs to the other
    // table. A new record has type 1 but no row yet, so its quality reads as 1 until
    // set_target_type finds one.
    return none;
}

}  // namespace

void WarTargetObject::deriveRows() {
    set_card_skill_config(CardConfig::shareConfig()->query_card_skill_type(get_card_skill_type()));
    if (get_card_skill_config() != nullptr) {
        lumen::logDebug("%d", get_card_skill_type());
    } else {
        lumen::logDebug("SKILL==NULL");
    }
}

// The lookup uses the card type held at this moment, so the record has to be filled first, and a
// later change of card type needs another call. With a type such as 3 an earlier row stays stored,
// yet the value getters return their defaults.
void WarTargetObject::set_target_type(int type) {
    target_type_ = type;
    if (type == E_TEAM_KIND_PLAYER_CARDS) {
        set_card_config(CardConfig::shareConfig()->query_card_type_config_card_id(get_card_type()));
    } else if (type == E_TEAM_KIND_NPC_CARDS) {
        set_card_config(CardConfig::shareConfig()->query_npc_card_type_config_card_id(get_card_type()));
    }
}

card_typeObject* WarTargetObject::get_for_card_config() const {
    // The row is stored under its common base, so the cast tells the two tables apart and gives
    // null for an NPC row.
    return dynamic_cast<card_typeObject*>(get_card_config());
}

npc_card_typeObject* WarTargetObject::get_for_npc_card_type_config() const {
    return dynamic_cast<npc_card_typeObject*>(get_card_config());
}

std::string WarTargetObject::get_card_type_image_file() const {
    return rowValue(*this, &card_typeObject::getcard_type_image_file, &npc_card_typeObject::getnpc_card_type_image_file,
                    std::string());
}

int WarTargetObject::get_card_type_quality() const {
    return rowValue(*this, &card_typeObject::getcard_type_quality, &npc_card_typeObject::getnpc_card_type_quality,
                    kNoQuality);
}

int WarTargetObject::get_common_attack_effect() const {
    return rowValue(*this, &card_typeObject::getcard_type_common_attack_effect,
                    &npc_card_typeObject::getnpc_card_type_common_attack_effect, kPlainAttackEffect);
}
