#pragma once
#include <cstdint>
#include <functional>

#include <json/value.h>

#include "server/network/HandlerRegistry.h"
#include "server/store/GameWorld.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// What the equipment, item and chip rules share: the role actions they
// register, balances that never go negative or past the largest number the
// client holds, and stacks (items, chips: a type and a count) that shrink
// and go when they are used up.
class ItemRulesSupport {
public:
    // RoleEdit::addBalance of `unit` x `count`, the product kept exact.
    static bool addBalance(Record& role, const char* key, int unit, int count) {
        return RoleEdit::addBalance(role, key, static_cast<int64_t>(unit) * count);
    }

    // How many of type `type` the role's stacks hold (a role saved before
    // may still hold several stacks of one type).
    static int64_t held(const RecordList& stacks, int type);
    // Takes `amount` of type `type` (the caller has checked the role holds
    // enough) from the type's one stack, gathered first
    // (RoleRecords::gatherStacks): brought to 0 it is removed, else its
    // count is lowered.
    static void take(RecordList& stacks, int type, int amount);
};

}  // namespace gameserver
