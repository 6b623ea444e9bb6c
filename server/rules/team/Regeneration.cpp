/*
 * Works out regained points from elapsed time whenever it is called, with no timer. Each row of
 * kRegained goes through the same steps: value and cap come from the role, the check time from the
 * detail. Points and check time move together, so a second call at the same time adds nothing.
 */
#include "server/rules/team/Regeneration.h"

#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

// A value that comes back with time: its key and cap in the role, its
// check time in the detail.
struct Regained {
    const char* value;
    const char* cap;
    const char* checked;
};
constexpr Regained kRegained[] = {
    {keys::role::kStamina, keys::role::kMaxStamina, keys::detail::kLastCheckStamina},
    {keys::role::kActivity, keys::role::kMaxActivity, keys::detail::kLastCheckActivity},
};

void creditOne(RoleState& state, const Regained& regained, int64_t now) {
    const int value = state.role.get(regained.value);
    const int cap = state.role.get(regained.cap);
    if (value >= cap) {
        state.detail.set(regained.checked, static_cast<Json::Int64>(now));
        return;
    }
    const int64_t checked = state.detail.seconds(regained.checked);
    // A check time ahead of now gives 0 periods, so nothing is taken away.
    const int64_t periods = now > checked ? (now - checked) / Regeneration::kPeriod : 0;
    if (periods == 0) return;
    if (periods >= cap - value) {
        state.role.set(regained.value, cap);
        state.detail.set(regained.checked, static_cast<Json::Int64>(now));
        return;
    }
    // Here periods is below cap - value, so the cast to int loses nothing.
    state.role.set(regained.value, value + static_cast<int>(periods));
    // Checked 1000 and now 2500 give 2 periods and check time 2200, keeping 300 seconds.
    state.detail.set(regained.checked, static_cast<Json::Int64>(checked + periods * Regeneration::kPeriod));
}

}  // namespace

void Regeneration::credit(RoleState& state, int64_t now) {
    for (const Regained& regained : kRegained) creditOne(state, regained, now);
}

}  // namespace gameserver
