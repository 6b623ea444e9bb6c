#pragma once
#include <cstdint>

#include "server/store/RoleState.h"

namespace gameserver {

// Stamina and activity come back with time: one point of each per whole
// period of kPeriod seconds since its check time in the role detail, up to
// the role's cap. The check time moves on by the periods credited, so the
// part of a period already run keeps counting; a value at or above its cap
// (a purchase may lift it past) is left as it is and its check time
// becomes now, so the count starts when the value drops below the cap.
// Every edit of a role credits first, in its own transaction (RoleEdit),
// so the change set the client applies carries each value with its check
// time, and whatever the edit then spends or gives counts from the
// credited value.
class Regeneration {
public:
    static constexpr int64_t kPeriod = 600;

    // Credits stamina and activity up to `now`.
    static void credit(RoleState& state, int64_t now);
};

}  // namespace gameserver
