#pragma once
// What a battle is, from its description: its id, type and node, and the
// node row the scene draws the background and the stars from.
#include <string>

#include "GameData/battle_copy_nodeObject.h"
#include "PoCpp/MemberRecord.h"

#define BattleInitObject_KEYS(I, T) \
    I("i", battle_id) I("toi", battle_node_id) I("tim", battle_time) I("tp", battle_type)

class BattleInitObject : public MemberRecord {
    MEMBER_RECORD(BattleInitObject, BattleInitObject_KEYS)
    static BattleInitObject* create_json(const std::string& text) { return createFromJson(text); }

    // The row of the battle's node; battles that have no node of their own
    // (snatch, world boss, arena, road to victory) take node 1. Null when
    // the row is missing.
    RECORD_ROW(battle_copy_nodeObject, bcn_config)

    // The node whose row the battle takes.
    static int nodeRowFor(int battle_type, int node_id);

    void initWithJson(const std::string& text) override { init_json(text); }

private:
    void init_json(const std::string& text);
};
