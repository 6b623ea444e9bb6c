#pragma once
#include <cstdint>

#include <json/value.h>

#include "server/store/RoleEdit.h"

namespace gameserver {

// The role's battles: one row each in the role's battle list (keys::battle),
// the running one named by meta "battle" (0: none runs). A launch writes
// the row and the meta in the launch's transaction; whatever plays the
// stages reads and changes the row through modify() and ends it with
// close(), each saved by the edit that does it.
class RunningBattle {
public:
    // The running battle's row; null when none runs.
    static const Json::Value* find(const RoleState& role);
    // The same row to change, marked for the edit's save.
    static Json::Value* modify(RoleState& role);

    // A new running battle of `type` (keys::battle::BattleType) against
    // `target`, with `stages` stages, stage 1 next and its seed drawn from
    // the role's battle-seed stream; returns its id.
    static int open(RoleEdit& edit, int type, int64_t target, int stages);
    // Ends the running battle with `result` (won or lost): its row keeps
    // the result and the meta names no battle. False when none runs.
    static bool close(RoleState& role, int result);

    // The seed of a battle row.
    static uint64_t seed(const Json::Value& row);
};

}  // namespace gameserver
