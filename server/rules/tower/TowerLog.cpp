/*
 * Reads and writes the tower log as single values in the role's meta. stored() turns a log key
 * into its prefixed meta key for both get() and set(), and the other readers build on get().
 */
#include "server/rules/tower/TowerLog.h"

#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace log = keys::towerLog;

namespace {

// The log's values in key order after the account.
constexpr const char* kValues[] = {
    log::kId,        log::kAccount,   log::kLastPassed, log::kLastPassDate, log::kLastResetDate,
    log::kDayResets, log::kMaxPassed, log::kStatus,     log::kSweepEnd,     log::kSweepLevel};

}  // namespace

std::string TowerLog::stored(const char* logKey) { return std::string(keys::meta::kTowerPrefix) + logKey; }

int TowerLog::get(const RoleState& role, const char* logKey) { return role.meta.get(stored(logKey).c_str()); }

void TowerLog::set(Record& meta, const char* logKey, const Json::Value& value) {
    meta.set(stored(logKey).c_str(), value);
}

Json::Value TowerLog::record(const RoleState& role, int64_t account) {
    Json::Value out(Json::objectValue);
    for (const char* key : kValues) out[key] = get(role, key);
    // One log a role: it goes by the account's number.
    out[log::kId] = static_cast<Json::Int64>(account);
    out[log::kAccount] = static_cast<Json::Int64>(account);
    return out;
}

// The end time stays set after it has passed, until the reward is collected, so a finished sweep
// still counts here.
bool TowerLog::sweeping(const RoleState& role) { return get(role, log::kSweepEnd) != 0; }

int TowerLog::resetsOn(const RoleState& role, int64_t now) {
    const int64_t last = get(role, log::kLastResetDate);
    // The stored count is not cleared at midnight; it is ignored once the last reset lies on
    // another local day. Two resets yesterday read as 0 today.
    if (last == 0 || GameWorld::localDay(last) != GameWorld::localDay(now)) return 0;
    return get(role, log::kDayResets);
}

}  // namespace gameserver
