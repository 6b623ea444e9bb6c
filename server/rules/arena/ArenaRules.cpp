// The arena: the standing a role takes on opening it, its rivals, the top
// ten and the daily rank award.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/arena/ArenaStanding.h"
#include "server/rules/social/SocialSupport.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

namespace member = keys::member;

constexpr int kRivals = kinds::query("query_arena_can_challenge");
constexpr int kTop = kinds::query("query_arena_top");
constexpr int kAward = kinds::action("get_rank_award");

constexpr int kRivalCount = 5;
constexpr int kTopCount = 10;

// The ranked roles of ranks first..last (1-based, clipped to the ranking),
// best first, each under member::kOtherRole.
Json::Value rows(GameWorld& world, const std::vector<int64_t>& ranked, int first, int last) {
    std::vector<Json::Value> shown;
    for (int at = std::max(first, 1); at <= std::min<int>(last, static_cast<int>(ranked.size())); ++at) {
        const int64_t account = ranked[static_cast<size_t>(at - 1)];
        shown.push_back(ArenaStanding::shown(account, *world.role(account)));
    }
    return SocialSupport::listOf(member::kOtherRole, shown)[keys::reply::kList];
}

// {"ret": 0, "arena": {"game_arena_role": the standing, "query_role_list":
// the five ranked just above, or for the top role the five below}}. A
// role without a standing takes the rank below the last one first.
Json::Value rivalsAnswer(GameWorld& world, ConnectionState& connection) {
    RoleEdit edit(world, connection);
    if (!edit.ok()) return RoleEdit::refuse(kRetNoAccount);
    std::vector<int64_t> ranked = ArenaStanding::ranked(world);
    if (ArenaStanding::rank(edit.state()) == 0) {
        ArenaStanding::setRank(edit.state(), static_cast<int>(ranked.size()) + 1);
        const Json::Value saved = edit.commit();
        if (saved["ret"] != kRetOk) return saved;
        ranked.push_back(edit.account());
    }
    const RoleState& role = *world.role(edit.account());
    const int rank = ArenaStanding::rank(role);
    Json::Value arena(Json::objectValue);
    arena[member::kArenaRole] = ArenaStanding::record(edit.account(), role, world.now());
    arena[member::kArenaRivals] =
        rank == 1 ? rows(world, ranked, 2, 1 + kRivalCount) : rows(world, ranked, rank - kRivalCount, rank - 1);
    return SocialSupport::okWith(keys::reply::kArena, std::move(arena));
}

// {"ret": 0, "list": ranks 1 to 10}.
Json::Value topAnswer(GameWorld& world) {
    Json::Value data = RoleEdit::refuse(kRetOk);
    data[keys::reply::kList] = rows(world, ArenaStanding::ranked(world), 1, kTopCount);
    return data;
}

// get_rank_award: once an award period, the gold and prestige of the
// award band of the role's rank.
Json::Value award(RoleEdit& edit, int64_t now) {
    RoleState& role = edit.state();
    const int rank = ArenaStanding::rank(role);
    if (rank == 0) return RoleEdit::refuse(kRetConditions);
    if (ArenaStanding::awardTaken(role, now)) return RoleEdit::refuse(kRetAwardTaken);
    for (const Json::Value& band : edit.tables().rows("arena_award")) {
        if (rank < GameTables::value(&band, "start_rank") || rank > GameTables::value(&band, "end_rank")) continue;
        AwardApplier::credit(edit, {{AwardApplier::kGold, 0, GameTables::value(&band, "award_gold")},
                                    {AwardApplier::kPrestige, 0, GameTables::value(&band, "award_prestige")}});
        role.meta.set(keys::meta::kArenaAwardAt, static_cast<Json::Int64>(now));
        return edit.commit();
    }
    return RoleEdit::refuse(kRetConditions);  // ranked past every band
}

}  // namespace

void installArenaRules(HandlerRegistry& handlers, GameWorld& world) {
    handlers.add(kQuery, kRivals, [&world](const Json::Value&, ConnectionState& c) { return rivalsAnswer(world, c); });
    SocialSupport::addQuery(handlers, world, kTop,
                            [](GameWorld& w, int64_t, const RoleState&, const Json::Value&) { return topAnswer(w); });
    RoleEdit::addAction(handlers, world, kAward,
                        [&world](RoleEdit& edit, const Json::Value&) { return award(edit, world.now()); });
}

}  // namespace gameserver
