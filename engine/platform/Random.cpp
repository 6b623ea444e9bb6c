/*
 * Steps a 48-bit state and returns its top 31 bits. The free functions seed and draw from the
 * current engine's source, or from a shared fallback while there is none; seeding the fallback
 * does not affect an engine created later.
 */
#include "engine/platform/Random.h"

#include "engine/core/Engine.h"

namespace lumen {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;

Random& source() {
    static Random fallback;  // before any engine exists
    Engine* engine = Engine::current();
    return engine != nullptr ? engine->random() : fallback;
}
}  // namespace

void Random::seed48(uint32_t seed) { state_ = ((static_cast<uint64_t>(seed) << 16) | 0x330E) & kMask; }

int32_t Random::next31() {
    // The product may wrap at 64 bits, but the low 48 bits kept by the mask remain exact.
    state_ = (state_ * kMultiplier + kIncrement) & kMask;
    return static_cast<int32_t>(state_ >> 17);
}

int32_t lrand48() { return source().next31(); }
void srand48(long seed) { source().seed48(static_cast<uint32_t>(seed)); }
int rand() { return source().next31(); }
void srand(unsigned seed) { source().seed48(seed); }
long random() { return source().next31(); }

}  // namespace lumen
