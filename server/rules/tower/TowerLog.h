#pragma once
#include <cstdint>
#include <string>

#include <json/value.h>

#include "server/store/Record.h"
#include "server/store/RoleState.h"

namespace gameserver {

// The role's tower log, kept in its meta under meta::kTowerPrefix and the
// log's own keys (keys::towerLog). A role that never entered the tower has
// a fresh log: every value 0.
class TowerLog {
public:
    // Each sweep floor takes this long.
    static constexpr int kSecondsPerFloor = 30;
    // Resets a local day allows.
    static constexpr int kDayResets = 2;

    static int get(const RoleState& role, const char* logKey);
    static void set(Record& meta, const char* logKey, const Json::Value& value);

    // The whole log as the client reads it, with its id and account.
    static Json::Value record(const RoleState& role, int64_t account);
    // The resets used on the local day of `now`.
    static int resetsOn(const RoleState& role, int64_t now);
    // True while a sweep runs or its reward waits.
    static bool sweeping(const RoleState& role);

private:
    static std::string stored(const char* logKey);
};

}  // namespace gameserver
