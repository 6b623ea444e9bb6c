/*
 * Opens an arena battle and settles it. launch() only checks and opens; the rival's account is
 * kept in the battle's row, from which close() finds the rival again. Ranks are read anew at the
 * end, so pay and swap follow the standings of that moment, not those at launch.
 */
#include "server/rules/arena/ArenaBattle.h"

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/arena/ArenaStanding.h"
#include "server/rules/launch/RivalBattle.h"
#include "server/rules/launch/RunningBattle.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace {

namespace battle = keys::battle;

// What a win pays by the rival's rank: a base and a part that shrinks
// with the rank.
constexpr int kGoldByRank = 50000, kGoldBase = 10000;
// The divisions drop the remainder: beating rank 7 pays 50000 / 7 + 10000 = 17142 gold and 1000 /
// 7 + 500 = 642 prestige.
constexpr int kPrestigeByRank = 1000, kPrestigeBase = 500;

}  // namespace

int ArenaBattle::launch(RoleEdit& edit, int rival, int invited) {
    if (invited != 0) return kRetParamError;
    if (ArenaStanding::rank(edit.state()) == 0) return kRetConditions;
    // A role that names itself gets null here and is refused like an unknown account.
    const RoleState* other = rival != edit.account() ? edit.world().role(rival) : nullptr;
    if (other == nullptr || ArenaStanding::rank(*other) == 0) return kRetConditions;
    if (!RivalBattle::fightable(edit, rival)) return kRetConditions;
    RunningBattle::open(edit, battle::kArena, rival, 1);
    return kRetOk;
}

WinRewards::Result ArenaBattle::close(RoleEdit& edit, const Json::Value& row, const BattleSides& sides, bool won) {
    const int battleId = row[battle::kId].asInt();
    // After a loss the rival is not fetched, which also rules out the swap below.
    RoleState* rival = won ? edit.other(RivalBattle::rival(row)) : nullptr;
    const int rivalRank = rival != nullptr ? ArenaStanding::rank(*rival) : 0;
    // A rank of 0 pays only the base (no division by it).
    const auto byRank = [rivalRank](int part, int base) { return rivalRank > 0 ? part / rivalRank + base : base; };
    WinRewards::Result result = WinRewards::pay(edit, battleId, battle::kArena, won,
                                                {{AwardApplier::kGold, 0, byRank(kGoldByRank, kGoldBase)},
                                                 {AwardApplier::kPrestige, 0, byRank(kPrestigeByRank, kPrestigeBase)}});
    RivalBattle::name(result, sides);
    const int ownRank = ArenaStanding::rank(edit.state());
    // Rank 12 beating rank 8 trades places with it; rank 3 beating rank 8 moves nobody. Exchanging
    // the two numbers keeps the ranking free of gaps and ties.
    if (rival != nullptr && rivalRank > 0 && ownRank > rivalRank) {
        ArenaStanding::setRank(*rival, ownRank);
        ArenaStanding::setRank(edit.state(), rivalRank);
    }
    return result;
}

}  // namespace gameserver
