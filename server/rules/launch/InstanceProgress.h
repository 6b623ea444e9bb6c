#pragma once
#include <cstdint>

#include <json/value.h>

#include "server/store/GameTables.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// The role's progress through the instances: a section log per section
// with the highest node difficulty won there (a section's nodes are won in
// difficulty order, each needing the one before), a node log per node
// counting its wins on the local day of its last win, and a chapter log
// per chapter with its stars (the sum of its sections' difficulties), its
// pass (its last section won) and its star chest.
class InstanceProgress {
public:
    // The highest difficulty won in the section; 0 before its first win.
    static int passedDifficulty(const RoleState& role, int section);
    // The node's wins on the local day of `now`.
    static int winsToday(const RoleState& role, int node, int64_t now);
    // The chapter's log; null before its first win.
    static const Json::Value* chapterLog(const RoleState& role, int chapter);
    // True once the chapter's last section is won.
    static bool chapterPassed(const RoleState& role, int chapter);

    // `wins` wins of the node (a "battle_copy_node" row) at the world's
    // now: counted in the node's log of the day, raising its section's
    // difficulty to the node's when that is higher, and its chapter's
    // stars and pass following.
    static void noteWin(RoleEdit& edit, const Json::Value& node, int wins = 1);
    // Marks the chapter's star chest taken (the chapter has a log).
    static void takeChest(RoleEdit& edit, int chapter);

private:
    static void noteChapter(RoleEdit& edit, int chapter);
};

}  // namespace gameserver
