/*
 * Keeps a role's enemies as records whose id order is the order of their wins. note replaces an
 * account's record, found through recordOf, and newestFirst reads the list from its end; isEnemy
 * asks recordOf too, where 0 means none.
 */
#include "server/rules/snatch/SnatchEnemies.h"

#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace enemy = keys::enemy;

int SnatchEnemies::recordOf(const RoleState& role, int64_t account) {
    // asInt64 throws on text, so the type is asked first.
    for (const auto& [id, record] : role.enemies.records())
        if (record[enemy::kEnemy].isIntegral() && record[enemy::kEnemy].asInt64() == account) return id;
    return 0;
}

bool SnatchEnemies::isEnemy(const RoleState& role, int64_t account) { return recordOf(role, account) != 0; }

// If accounts 7 and 8 hold records 1 and 2 and 7 wins again, record 1 goes and newestFirst gives
// 7, 8.
void SnatchEnemies::note(RoleState& role, int64_t owner, int64_t account, int64_t now) {
    // A new record each time, so the record ids keep the order of the wins.
    if (const int old = recordOf(role, account); old != 0) role.enemies.remove(old);
    const int id = RoleEdit::newId(role, keys::stored::kEnemies);
    role.enemies.add(RoleRecords::record({{enemy::kId, id},
                                          {enemy::kAccount, static_cast<Json::Int64>(owner)},
                                          {enemy::kEnemy, static_cast<Json::Int64>(account)},
                                          {enemy::kDate, static_cast<Json::Int64>(now)}}));
}

std::vector<int64_t> SnatchEnemies::newestFirst(const RoleState& role) {
    std::vector<int64_t> accounts;
    for (auto at = role.enemies.records().rbegin(); at != role.enemies.records().rend(); ++at)
        if (at->second[enemy::kEnemy].isIntegral()) accounts.push_back(at->second[enemy::kEnemy].asInt64());
    return accounts;
}

}  // namespace gameserver
