#pragma once
// The enemy's side of a battle ("dr"): its side record, one team per stage
// so far (the last is the one on the field) and the row of the current
// stage.
#include <string>

#include "GameData/battle_npc_stageObject.h"
#include "WarScene/BattleObject.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

#define DefenderBattleObject_KEYS(I, T) I("f_t", battle_f_t)

class DefenderBattleObject : public BattleObject {
public:
    static DefenderBattleObject* createWithJson(const std::string& text) {
        return createRecord<DefenderBattleObject>(text);
    }
    DefenderBattleObject_KEYS(MEMBER_RECORD_ACCESS_INT, MEMBER_RECORD_ACCESS_TEXT)

        // One array of WarTargetObject per stage, in order; never null once built.
        virtual lumen::Array* get_battle_stage_team() const {
        return stage_teams_.get();
    }
    virtual void set_battle_stage_team(lumen::Array* teams) { stage_teams_ = teams; }
    // The "battle_npc_stage" row of "sg_i", null when there is none.
    RECORD_ROW(battle_npc_stageObject, battle_stage_config)

    // The stage row's values: template 1, no gold and no stone without one.
    int get_battle_npc_stage_template_type() const;
    int get_battle_npc_stage_award_gold() const;
    int get_battle_npc_stage_award_stone() const;

    void initWithJson(const std::string& text) override;

protected:
    ~DefenderBattleObject() override = default;
    void readValues(const Json::Value& data) override {
        BattleObject::readValues(data);
        DefenderBattleObject_KEYS(MEMBER_RECORD_READ_INT, MEMBER_RECORD_READ_TEXT)
    }
    void deriveRows() override;

private:
    DefenderBattleObject_KEYS(MEMBER_RECORD_FIELD_INT,
                              MEMBER_RECORD_FIELD_TEXT) lumen::RefPtr<lumen::Array> stage_teams_;
};
