#pragma once
#include <cstdint>

#include <json/value.h>

#include "server/store/GameTables.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// The role's progress through the instances: a section log per section
// with the highest node difficulty won there (a section's nodes are won in
// difficulty order, each needing the one before), and a node log per node
// counting the launches of its last day.
class InstanceProgress {
public:
    // The highest difficulty won in the section; 0 before its first win.
    static int passedDifficulty(const RoleState& role, int section);
    // True when the node (a "battle_copy_node" row id) has been won.
    static bool won(const RoleState& role, const GameTables& tables, int node);
    // The node's launches on the local day of `now`.
    static int launchesToday(const RoleState& role, int node, int64_t now);

    // Counts a launch of the node (a "battle_copy_node" row) at `now`.
    static void countLaunch(RoleEdit& edit, const Json::Value& node, int64_t now);
    // A win of the node raises its section's passed difficulty to the
    // node's, when that is higher.
    static void noteWin(RoleEdit& edit, const Json::Value& node);
};

}  // namespace gameserver
