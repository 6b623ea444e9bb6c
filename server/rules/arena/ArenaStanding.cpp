/*
 * Keeps the arena ranking as a number and an award time in each role's meta record, with no
 * separate list. The order is rebuilt from the stored roles whenever it is asked for, and the
 * award period is worked out from the clock. The JSON builders only read the role.
 */
#include "server/rules/arena/ArenaStanding.h"

#include <algorithm>
#include <utility>

#include "server/rules/social/SocialSupport.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

namespace meta = keys::meta;
namespace arena = keys::arenaRole;

// The award period turns at 22:00, two hours before the local day does.
constexpr int64_t kAwardTurnAhead = 2 * 3600;

}  // namespace

int ArenaStanding::rank(const RoleState& role) { return role.meta.get(meta::kArenaRank); }

void ArenaStanding::setRank(RoleState& role, int rank) { role.meta.set(meta::kArenaRank, rank); }

// Loads the stored roles one by one, so the cost grows with their number. Roles of rank 0 are left
// out.
std::vector<int64_t> ArenaStanding::ranked(GameWorld& world) {
    std::vector<std::pair<int, int64_t>> ranks;
    for (int64_t account : world.store().roleAccounts()) {
        const RoleState* role = world.role(account);
        if (role != nullptr && rank(*role) > 0) ranks.emplace_back(rank(*role), account);
    }
    // Pairs compare by rank first, so the best comes first; the account would decide between equal
    // ranks.
    std::sort(ranks.begin(), ranks.end());
    std::vector<int64_t> accounts;
    for (const auto& entry : ranks) accounts.push_back(entry.second);
    return accounts;
}

// Moving the time two hours ahead lets the local day number change at 22:00: 21:59 counts as 23:59
// of the same day, 22:00 as 0:00 of the next.
int64_t ArenaStanding::awardPeriod(int64_t seconds) { return GameWorld::localDay(seconds + kAwardTurnAhead); }

bool ArenaStanding::awardTaken(const RoleState& role, int64_t now) {
    const int64_t taken = role.meta.seconds(meta::kArenaAwardAt);
    // A stored 0 means no award was taken yet. One taken at 21:00 blocks another until 22:00 that
    // evening, not for 24 hours.
    return taken != 0 && awardPeriod(taken) == awardPeriod(now);
}

Json::Value ArenaStanding::record(int64_t account, const RoleState& role, int64_t now) {
    Json::Value standing(Json::objectValue);
    standing[arena::kId] = static_cast<Json::Int64>(account);
    standing[arena::kAccount] = static_cast<Json::Int64>(account);
    // No end-of-day snapshot is kept: the last day's rank is the rank held.
    standing[arena::kLastDayRank] = rank(role);
    // The client gets a 1 or 0 worked out for `now`, so nothing has to be reset when the period
    // turns.
    standing[arena::kAwardTaken] = awardTaken(role, now) ? 1 : 0;
    standing[arena::kRank] = rank(role);
    standing[arena::kName] = role.role.value()[keys::role::kName];
    standing[arena::kLevel] = role.role.get(keys::role::kLevel);
    standing[arena::kRefreshed] = 0;
    return standing;
}

Json::Value ArenaStanding::shown(int64_t account, const RoleState& role) {
    Json::Value row = SocialSupport::shownRole(account, role);
    row[keys::otherRole::kRankValue] = rank(role);
    row[keys::otherRole::kCards] = SocialSupport::teamCards(role);
    return row;
}

}  // namespace gameserver
