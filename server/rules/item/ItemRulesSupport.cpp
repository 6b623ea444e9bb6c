/*
 * Counts and uses up stacks of one type: held adds up every stack of the type, while take gathers
 * them into one and lowers that.
 */
#include "server/rules/item/ItemRulesSupport.h"

#include "server/base/ServerCodes.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

int64_t ItemRulesSupport::held(const RecordList& stacks, int type) {
    int64_t total = 0;
    for (const auto& [id, stack] : stacks.records())
        if (stack[keys::stack::kType].isInt() && stack[keys::stack::kType].asInt() == type)
            total += RoleRecords::stackCount(stack);
    return total;
}

void ItemRulesSupport::take(RecordList& stacks, int type, int amount) {
    const int id = RoleRecords::gatherStacks(stacks, type);
    if (id == 0 || amount <= 0) return;
    const int left = RoleRecords::stackCount(*stacks.find(id)) - amount;
    // Taking 5 of 5 removes the stack, so no empty one stays; taking 3 of 5 writes 2.
    if (left <= 0)
        stacks.remove(id);
    else
        (*stacks.modify(id))[keys::stack::kCount] = left;
}

}  // namespace gameserver
