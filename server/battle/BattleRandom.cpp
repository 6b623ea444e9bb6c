/*
 * Steps a counter by a fixed constant and scrambles it, so a roll depends only on the seed and the
 * number of rolls before it.
 */
#include "server/battle/BattleRandom.h"

namespace gameserver {

namespace {
uint64_t scramble(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
constexpr uint64_t kStep = 0x9e3779b97f4a7c15ULL;
}  // namespace

uint64_t BattleRandom::mix(uint64_t seed, uint64_t part) { return scramble(seed + kStep * (part + 1)); }

uint64_t BattleRandom::next() {
    state_ += kStep;
    return scramble(state_);
}

int BattleRandom::below(int bound) {
    // Returns before next(), so such a call uses up no roll.
    if (bound < 1) return 0;
    return static_cast<int>(next() % static_cast<uint64_t>(bound));
}

}  // namespace gameserver
