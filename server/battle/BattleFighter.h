#pragma once

namespace gameserver {

// One card of a battle side as the engine fights it: its place, what the
// battle body shows of it, and its fighting values (the card's totals, or
// an NPC card's row).
struct BattleFighter {
    int side = 1;      // 1 the player's, 2 the enemy's
    int position = 0;  // 0 to 4, a point of the side's template
    int id = 0;        // the card's id ("i")
    int type = 0;      // card_type or npc_card_type row ("tp")
    int level = 1;
    int fullHp = 1;
    int attack = 0, defense = 0, crit = 0, avoid = 0, speed = 0;
    int skillType = 0, skillLevel = 1;
    int skillChance = 0;   // percent
    int attackEffect = 1;  // skill_effect_type row of its normal attack
};

}  // namespace gameserver
