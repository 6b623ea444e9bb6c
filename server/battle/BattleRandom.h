#pragma once
#include <cstdint>

namespace gameserver {

// The rolls of one battle: a fixed arithmetic sequence from the battle's
// seed, the same on every machine and build, so a seed and its sides
// always decide the same battle.
class BattleRandom {
public:
    explicit BattleRandom(uint64_t seed) : state_(seed) {}

    // The seed of one part of a battle (a stage), drawn from the battle's
    // seed and the part's number.
    static uint64_t mix(uint64_t seed, uint64_t part);

    uint64_t next();
    // A number in [0, bound); 0 when bound is below 1.
    int below(int bound);
    // True with `percent` chances in 100.
    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t state_;
};

}  // namespace gameserver
