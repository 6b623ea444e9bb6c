#pragma once
#include <cstdint>
#include <vector>

#include <json/value.h>

#include "server/battle/BattleSides.h"
#include "server/store/GameTables.h"

namespace gameserver {

// Decides the stages of a battle: a pure function of the tables, the two
// sides, the battle's seed and the union skills the player took, so the
// same inputs always give the same actions, byte for byte.
//
// Each stage starts both sides at full HP. Every round the standing cards
// act fastest first (ties: the player's side, then the lower position). A
// stunned card skips its turn (kind 4). Any other card casts its skill
// (kind 3) with its skill chance, else attacks the first standing enemy
// (kind 2). A hit is avoided with the target's avoid chance (0 damage) and
// is critical with the actor's crit chance (x 1.5, once per action); it
// deals max(1, attack x power / 100 - defense / 2). The stage ends when a
// side has no standing card, or after 30 rounds as a loss. Each action
// of the player's side but a skip raises the player's anger by 20, up to 100.
class BattleEngine {
public:
    // One action to send and how long the client plays it, in seconds: its
    // skill effect row's song, fly and hit times, at least 0.3 s.
    struct Step {
        Json::Value action;
        double seconds = 0;
    };
    struct Outcome {
        std::vector<Step> steps;
        bool won = false;
        int anger = 0;  // the player's anger after the last action
        // Union skills taken in; one asked for once the stage was over, or
        // below 100 anger, is not.
        int unions = 0;
        // The HP the player's side lost over the stage: each card's full HP
        // less what it ends with.
        int64_t playerLoss = 0;
    };

    static constexpr int kFullAnger = 100;
    static constexpr int kAngerPerAction = 20;
    static constexpr int kMaxRounds = 30;

    BattleEngine(const GameTables& tables, const BattleSides& sides) : tables_(tables), sides_(sides) {}

    // Stage `stage` (0 the first) of battle `battleId` with `seed`, the
    // player's anger at `anger` when it starts. `unionAfter` holds, in
    // order, how many of the stage's actions had been sent when the player
    // used the union skill: each becomes the next action (kind 1, the
    // captain as actor, the anger back to 0) and the rest of the stage is
    // decided again from there. Actions are numbered ("n_n") from
    // `firstNumber`.
    Outcome decideStage(int stage, uint64_t seed, int battleId, int anger,
                        const std::vector<int>& unionAfter = std::vector<int>(), int firstNumber = 1) const;

    // How long an action of `kind` plays: the seconds of its skill effect
    // row, found by `skillType` for a card skill and by the row id
    // `effectRow` for a union skill or a normal attack; a skip has none.
    double seconds(int kind, int skillType, int effectRow) const;

private:
    const GameTables& tables_;
    const BattleSides& sides_;
};

}  // namespace gameserver
