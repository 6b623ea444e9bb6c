/*
 * Adds experience to a role and raises it level by level. The gain works on local copies of level
 * and experience, while reachLevel writes each new level's caps and bonuses to the role as it is
 * passed, and the final level and experience are stored at the end. Both refusals come before the
 * first change.
 */
#include "server/rules/item/RoleExp.h"

#include <algorithm>
#include <limits>

#include "server/base/ServerCodes.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

using keys::detail::kMaxCards;
using keys::detail::kMaxFriends;
using keys::detail::kMaxItems;
using keys::role::kActivity;
using keys::role::kExp;
using keys::role::kLevel;
using keys::role::kMaxActivity;
using keys::role::kMaxStamina;
using keys::role::kStamina;

// A level reached: its row sets the stamina and activity caps and the bag,
// card and friend capacities, and adds its stamina and activity.
void RoleExp::reachLevel(RoleState& role, const Json::Value& row) {
    role.role.set(kMaxStamina, GameTables::value(&row, "max_stamina"));
    role.role.set(kMaxActivity, GameTables::value(&row, "max_activity"));
    // Past the largest balance the gain is dropped: there is nothing to give back.
    (void)RoleEdit::addBalance(role.role, kStamina, GameTables::value(&row, "add_stamina"));
    (void)RoleEdit::addBalance(role.role, kActivity, GameTables::value(&row, "add_activity"));
    // These replace the old capacities, so a role that passes several levels ends with the last
    // row's numbers, while the stamina and activity above add up.
    role.detail.set(kMaxCards, GameTables::value(&row, "add_max_card_count"));
    role.detail.set(kMaxItems, GameTables::value(&row, "add_max_item_count"));
    role.detail.set(kMaxFriends, GameTables::value(&row, "add_max_friend_count"));
}

int RoleExp::gain(RoleState& role, const GameTables& tables, int64_t amount) {
    int level = role.role.get(kLevel);
    const Json::Value* row = tables.roleExp(level);
    if (row == nullptr) return kRetConditions;
    int64_t exp = std::max(0, role.role.get(kExp));
    if (tables.roleExp(level + 1) == nullptr && exp >= GameTables::value(row, "upgrade_exp")) return kRetMaxLevel;
    exp += amount;
    // With needs of 100 and 150, a role at 80 that gains 200 has 280, passes two levels (280 - 100
    // = 180, 180 - 150 = 30) and keeps 30.
    for (;;) {
        const int need = GameTables::value(row, "upgrade_exp");
        const Json::Value* next = tables.roleExp(level + 1);
        if (next == nullptr) {
            exp = std::min<int64_t>(exp, std::max(need, 0));
            break;
        }
        // A row that asks for nothing ends the climb here, or the role would pass it for free.
        if (need <= 0 || exp < need) break;
        exp -= need;
        ++level;
        row = next;
        reachLevel(role, *next);
    }
    role.role.set(kLevel, level);
    // The sum is kept in 64 bits and cut to the largest 32-bit number before it is narrowed.
    role.role.set(kExp, static_cast<int>(std::min<int64_t>(exp, std::numeric_limits<int32_t>::max())));
    return kRetOk;
}

}  // namespace gameserver
