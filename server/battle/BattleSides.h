#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/battle/BattleFighter.h"
#include "server/store/GameTables.h"
#include "server/store/RoleState.h"

namespace gameserver {

// The two sides of a battle: the player's formation and the enemy's
// stages, each stage a battle_npc_stage row with its cards.
struct BattleSides {
    struct Stage {
        int row = 0;           // battle_npc_stage id ("sg_i")
        int templateType = 1;  // the formation template of its cards
        int gold = 0, stone = 0;
        std::vector<BattleFighter> enemies;
    };

    std::vector<BattleFighter> player;
    int captainPosition = 0;
    int roleSkill = 0, roleSkillLevel = 0;  // the union skill
    int npc = 0;                            // battle_npc id
    std::vector<Stage> stages;
    // Another role as the enemy: its account and name, and its cards
    // looked up in the card table (team kind 1) instead of the NPC card
    // table (2).
    int64_t enemyRole = 0;
    std::string enemyName;
    int enemyKind = 2;

    // The player's side: the captain and the formation cards (no guards),
    // each at its team place - 1, with its totals and its first skill.
    // Cards whose place - 1 is not a template point (0 to 4) take the
    // first free point; cards beyond five are left out.
    static BattleSides ofRole(const RoleState& role, const GameTables& tables);
    // The enemy of an instance node: "npc_id" of its battle_copy_node row
    // and that NPC's battle_npc_stage rows in "state_index" order. Adds no
    // stage when the node or the NPC has none.
    void addInstanceEnemy(const GameTables& tables, int node);

    // The enemy of a tower floor: "npc_id" of its battle_pass_level row and
    // that NPC's stages, as for an instance node.
    void addTowerEnemy(const GameTables& tables, int floor);

    // An invited friend's captain card on the player's side, at the first
    // free point, with its totals and its first skill; nothing when the
    // friend has no captain or every point is taken.
    void addGuestCaptain(const RoleState& guest, const GameTables& tables);

    // Another role's battle team as the enemy: one stage of its captain and
    // formation cards, placed as ofRole() places them, each with its totals.
    void addRoleEnemy(const RoleState& rival, int64_t account, const GameTables& tables);
    // Cards of another role (`cardIds`, in order, at most five) as the
    // enemy: one stage, the cards on points 0, 1, ... in that order; ids
    // the role does not hold are left out.
    void addRoleCards(const RoleState& rival, int64_t account, const GameTables& tables,
                      const std::vector<int>& cardIds);

private:
    // The battle_npc_stage rows of `npc` in "state_index" order.
    void addNpcStages(const GameTables& tables);
};

}  // namespace gameserver
