#pragma once
// The battle vocabulary shared by the battle records, the battle scene and
// the screens that launch battles.

// What a battle is: the "battle_type" of a launch and the "tp" of a battle's
// description.
enum E_BattleType {
    E_BATTLE_TYPE_INDIANA = 1,     // treasure snatch
    E_BATTLE_TYPE_COPY = 2,        // instance
    E_BATTLE_TYPE_PASS_LEVEL = 3,  // pass-level tower
    E_BATTLE_TYPE_WORLD_BOSS = 4,
    E_BATTLE_TYPE_ARENA = 5,
    E_BATTLE_TYPE_ROAD_TO_VICTORY = 6,
};

// The two sides of a battle: the player's (the attacker, "ar") and the
// enemy's (the defender, "dr").
enum EM_BATTLE_SIDE {
    EM_BATTLE_SIDE_PLAYER = 1,
    EM_BATTLE_SIDE_ENEMY = 2,
};

// Which cards a side fields, its "tp": player cards come from the card
// table, NPC cards from the NPC card table.
enum E_TeamKind {
    E_TEAM_KIND_PLAYER_CARDS = 1,
    E_TEAM_KIND_NPC_CARDS = 2,
};

// The side of a card on the field, for its pictures; numbered the other way
// round from EM_BATTLE_SIDE.
enum E_CardSide {
    E_CARD_SIDE_ENEMY = 1,
    E_CARD_SIDE_PLAYER = 2,
};
