/*
 * Turns game events into counts on the role's task chain records, inside the caller's edit, which
 * the caller must commit. Counts add up, except that the card level chain takes a maximum and a
 * broken streak is set back. A type without a chain in task.json is skipped silently.
 */
#include "server/rules/task/TaskProgress.h"

#include <algorithm>
#include <cstdint>

#include "server/rules/task/TaskChains.h"
#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace task = keys::task;

void TaskProgress::add(RoleEdit& edit, Type type, int amount) {
    if (amount <= 0) return;
    // Summed in 64 bits, so a count near INT32_MAX stops there instead of overflowing.
    if (Json::Value* chain = TaskChains::modify(edit, type))
        (*chain)[task::kCount] =
            static_cast<int>(std::min<int64_t>((*chain)[task::kCount].asInt64() + amount, INT32_MAX));
}

void TaskProgress::cardLevels(RoleEdit& edit) {
    int highest = 0;
    for (const auto& [id, card] : edit.state().cards.records())
        highest = std::max(highest, card[keys::card::kLevel].asInt());
    // Looked up read-only first, since modify would make a missing record.
    const Json::Value* chain = TaskChains::find(edit.state(), kCardLevel);
    if (chain != nullptr && (*chain)[task::kCount].asInt() >= highest) return;
    if (Json::Value* changed = TaskChains::modify(edit, kCardLevel)) (*changed)[task::kCount] = highest;
}

void TaskProgress::login(RoleEdit& edit, int64_t now) {
    Record& meta = edit.state().meta;
    const int64_t today = GameWorld::localDay(now);
    const int64_t last = meta.get(keys::meta::kLoginDay);
    if (last >= today) return;
    meta.set(keys::meta::kLoginDay, static_cast<int>(today));
    add(edit, kLoginDays, 1);
    if (last == today - 1) {
        add(edit, kLoginStreak, 1);
        return;
    }
    // With last day 10 and today 12, the streak returns to its first task at count 1, which is
    // today.
    Json::Value* streak = TaskChains::modify(edit, kLoginStreak);
    const Json::Value* head = TaskChains::head(edit.tables(), kLoginStreak);
    if (streak == nullptr || head == nullptr) return;
    (*streak)[task::kCurrent] = GameTables::value(head, "id");
    (*streak)[task::kCount] = 1;
}

}  // namespace gameserver
