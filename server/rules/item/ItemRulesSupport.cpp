#include "server/rules/item/ItemRulesSupport.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "server/base/ServerCodes.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

int ItemRulesSupport::count(const Json::Value& stack) {
    const Json::Value& value = stack[keys::stack::kCount];
    return value.isInt() ? std::max(0, value.asInt()) : 0;
}

std::vector<int> ItemRulesSupport::stacksOf(const RecordList& stacks, int type, int64_t& total) {
    std::vector<int> ids;
    total = 0;
    for (const auto& [id, stack] : stacks.records()) {
        if (!stack[keys::stack::kType].isInt() || stack[keys::stack::kType].asInt() != type) continue;
        ids.push_back(id);
        total += count(stack);
    }
    return ids;
}

void ItemRulesSupport::take(RecordList& stacks, const std::vector<int>& ids, int amount) {
    for (int id : ids) {
        if (amount <= 0) return;
        const Json::Value* stack = stacks.find(id);
        if (stack == nullptr) continue;
        const int held = count(*stack);
        if (held <= amount) {
            stacks.remove(id);
            amount -= held;
        } else {
            (*stacks.modify(id))[keys::stack::kCount] = held - amount;
            amount = 0;
        }
    }
}

}  // namespace gameserver
