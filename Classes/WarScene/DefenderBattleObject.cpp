/*
 * Turns the text of the "dr" side into an array of teams, one per readable stage entry, and looks
 * up the config row of the current stage. The getters at the end read that row and fall back to
 * fixed values when it is null.
 */
#include "WarScene/DefenderBattleObject.h"

#include "GameData/BattleConfig.h"
#include "WarScene/RecordList.h"
#include "WarScene/WarTargetObject.h"

namespace {
constexpr const char* kDefender = "dr";
constexpr int kPlainTemplate = 1;
}  // namespace

void DefenderBattleObject::initWithJson(const std::string& text) {
    ParsedSide parsed;
    const Json::Value* lists = readSide(text, kDefender, parsed);
    // Made before the null check, so a side without a list gets an empty array rather than null.
    lumen::Array* teams = lumen::Array::create();
    if (lists != nullptr) {
        for (const Json::Value& stage : *lists) {
            // An unreadable entry leaves no gap: if the second of three is bad, the third stage's
            // team lands at index 1.
            if (battle_records::isRecordText(stage)) teams->append(battle_records::recordsOf<WarTargetObject>(&stage));
        }
    }
    set_battle_stage_team(teams);
}

void DefenderBattleObject::deriveRows() {
    set_battle_stage_config(BattleConfig::shareConfig()->loadStageForIndex(get_battle_stage_index()));
}

int DefenderBattleObject::get_battle_npc_stage_template_type() const {
    return get_battle_stage_config() != nullptr ? get_battle_stage_config()->getbattle_npc_stage_template_type()
                                                : kPlainTemplate;
}

int DefenderBattleObject::get_battle_npc_stage_award_gold() const {
    return get_battle_stage_config() != nullptr ? get_battle_stage_config()->getbattle_npc_stage_award_gold() : 0;
}

int DefenderBattleObject::get_battle_npc_stage_award_stone() const {
    return get_battle_stage_config() != nullptr ? get_battle_stage_config()->getbattle_npc_stage_award_stone() : 0;
}
