#pragma once
#include <cstdint>
#include <string>

#include "server/store/RoleState.h"

namespace gameserver {

// The one random source of the server's rules: a stream per role and
// purpose (a battle's seed, a drop roll, ...), its state kept in the role's
// meta, so each draw is saved with the edit that made it and a restarted
// server goes on from there instead of rolling the same numbers again. A
// purpose's first stream starts from the account and the purpose's name:
// two roles, or two purposes of one role, do not share their rolls. Every
// draw reads the kept state, so two sources of one purpose on one role go
// on from each other's draws.
//
//     RoleRandom seeds(edit.state(), edit.account(), RoleRandom::kBattleSeed);
//     const uint64_t seed = seeds.next();
class RoleRandom {
public:
    // The purposes of the rules.
    static constexpr const char* kBattleSeed = "battle_seed";
    static constexpr const char* kBattleDrop = "battle_drop";

    RoleRandom(RoleState& role, int64_t account, const char* purpose);

    // The next 64 random bits; the new state is in the role's meta.
    uint64_t next();
    // The next number in [0, bound); 0 when `bound` is below 2.
    int below(int bound);
    // Keeps the state from which the next draw gives `value` (and below(n)
    // gives value % n): how a test scripts a rule's roll, as it sets the
    // server's clock. The draws after it go on from there as usual.
    void setNext(uint64_t value);

private:
    RoleState& role_;
    const int64_t account_;
    const std::string key_;  // of the state in the meta
    const std::string purpose_;
};

}  // namespace gameserver
