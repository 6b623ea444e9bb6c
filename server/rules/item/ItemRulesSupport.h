#pragma once
#include <cstdint>
#include <functional>
#include <vector>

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

    // A stack's count; 0 when it holds no positive integer.
    static int count(const Json::Value& stack);
    // The ids of the stacks of type `type`, in id order, and how many they
    // hold together.
    static std::vector<int> stacksOf(const RecordList& stacks, int type, int64_t& total);
    // Takes `amount` from the stacks `ids`, the first ones first (the
    // caller has checked they hold enough): a stack brought to 0 is
    // removed, another one has its count lowered.
    static void take(RecordList& stacks, const std::vector<int>& ids, int amount);
};

}  // namespace gameserver
