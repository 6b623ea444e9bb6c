#include "server/store/RoleRandom.h"

#include <string>

#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

std::string stateKey(const char* purpose) { return std::string(keys::meta::kRandomPrefix) + purpose; }

// The 64-bit finaliser of splitmix64: every bit of the input moves about
// half of the output's.
uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The inverse of an odd number modulo 2^64 (Newton's iteration: each step
// doubles the bits that are right).
constexpr uint64_t inverse(uint64_t odd) {
    uint64_t x = odd;  // right in its low 3 bits
    for (int i = 0; i < 5; ++i) x *= 2 - odd * x;
    return x;
}

// The input of mix() that gives `z`: each step of mix() undone in turn.
uint64_t unmix(uint64_t z) {
    z = z ^ (z >> 31) ^ (z >> 62);
    z *= inverse(0x94d049bb133111ebULL);
    z = z ^ (z >> 27) ^ (z >> 54);
    z *= inverse(0xbf58476d1ce4e5b9ULL);
    return z ^ (z >> 30) ^ (z >> 60);
}

constexpr uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

// FNV-1a of the purpose's name.
uint64_t nameHash(const char* name) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char* c = name; *c != '\0'; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 0x100000001b3ULL;
    return hash;
}

}  // namespace

RoleRandom::RoleRandom(RoleState& role, int64_t account, const char* purpose)
    : role_(role), account_(account), key_(stateKey(purpose)), purpose_(purpose) {}

uint64_t RoleRandom::next() {
    const Json::Value& kept = role_.meta.value()[key_];
    uint64_t state =
        kept.isUInt64() ? kept.asUInt64() : mix(static_cast<uint64_t>(account_)) ^ mix(nameHash(purpose_.c_str()));
    // splitmix64: a Weyl sequence through the finaliser.
    state += kGolden;
    role_.meta.set(key_.c_str(), Json::Value(static_cast<Json::UInt64>(state)));
    return mix(state);
}

int RoleRandom::below(int bound) {
    if (bound < 2) return 0;
    return static_cast<int>(next() % static_cast<uint64_t>(bound));
}

void RoleRandom::setNext(uint64_t value) {
    role_.meta.set(key_.c_str(), Json::Value(static_cast<Json::UInt64>(unmix(value) - kGolden)));
}

}  // namespace gameserver
