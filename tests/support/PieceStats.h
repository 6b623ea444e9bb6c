#pragma once
// The six stats of a piece of equipment in the order the game lists them:
// hp, attack, defence, crit, avoid, speed.
#include "PoCpp/equip_pObject.h"

struct PieceStats {
    int hp, attack, defense, crit, avoid, speed;
};

// Writes the stats into the client's copy of a piece (values no equipment
// type need have).
inline void setPieceStats(equip_pObject* piece, const PieceStats& s) {
    piece->set_hp(s.hp);
    piece->set_attack(s.attack);
    piece->set_defense(s.defense);
    piece->set_crit(s.crit);
    piece->set_avoid(s.avoid);
    piece->set_speed(s.speed);
}
