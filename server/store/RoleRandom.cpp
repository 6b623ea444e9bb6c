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
    state += 0x9e3779b97f4a7c15ULL;
    role_.meta.set(key_.c_str(), Json::Value(static_cast<Json::UInt64>(state)));
    return mix(state);
}

int RoleRandom::below(int bound) {
    if (bound < 2) return 0;
    return static_cast<int>(next() % static_cast<uint64_t>(bound));
}

}  // namespace gameserver
