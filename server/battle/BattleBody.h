#pragma once
#include <cstdint>
#include <string>

#include <json/value.h>

#include "server/battle/BattleSides.h"

namespace gameserver {

// The battle body the client builds its battle from (the "b_f_d" of the
// battle query): {"i", "toi", "tim", "tp", "ar": the player's team,
// "dr": the enemy with one card list per stage so far}.
class BattleBody {
public:
    struct Head {
        int battle = 0;    // "i"
        int type = 0;      // "tp", the battle type
        int node = 0;      // "toi"
        int64_t time = 0;  // "tim": when it was launched
        int role = 0;      // the player's "i"
        std::string name;  // the player's "n"
    };

    // The body for stage `stage` (0 the first): "dr"."s_c" holds the lists
    // of stages 0 to `stage`, the current one last, "sg_i" its row; every
    // card's "hp" is its full HP.
    static Json::Value build(const Head& head, const BattleSides& sides, int stage);

private:
    static Json::Value card(const BattleFighter& fighter);
};

}  // namespace gameserver
