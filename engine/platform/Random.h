#pragma once
#include <cstdint>

namespace lumen {

// The one pseudo-random source of the game (names, tips, effects, mini-game
// layouts), seedable so that tests are repeatable. Its three faces share one
// 48-bit linear congruential state.
class Random {
public:
    explicit Random(uint32_t seed = 0) { seed48(seed); }

    void seed48(uint32_t seed);
    // 0 .. 2^31-1, the face used as lrand48, rand and random.
    int32_t next31();

private:
    uint64_t state_ = 0;
};

// The faces game code calls; they use the running engine's source.
int32_t lrand48();
void srand48(long seed);
int rand();
void srand(unsigned seed);
long random();

}  // namespace lumen
