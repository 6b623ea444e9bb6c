// Arena challenges on the bundled server, over loopback on the server's
// manual clocks, with other roles as rivals: what a win pays, the ranks it
// swaps, a loss, and refusals that change nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "server/rules/launch/RivalTesting.h"

using namespace gameserver;
using namespace rivaltesting;

namespace {

namespace role = keys::role;

// Asking this query is also what enters a role in the arena: the first call gives the next free
// rank, so the order in which the tests first ask decides who stands where.
constexpr int kRivals = kinds::query("query_arena_can_challenge");
constexpr int kArena = keys::battle::kArena;

// The reply is const, so a missing member reads as null and null as 0. A refused query therefore
// yields rank 0, which matches none of the ranks expected here.
int rankIn(const Json::Value& reply) {
    return reply[keys::reply::kArena][keys::member::kArenaRole][keys::arenaRole::kRank].asInt();
}

// Each rank is read back through the server's own query rather than from its tables, so a check
// covers both the stored standing and the reply that shows it.
class ArenaBattleTest : public RivalBattleFixture {
protected:
    int myRank() { return rankIn(server.query(kRivals)); }
    static int rankOf(OtherRole& other) { return rankIn(other.query(kRivals)); }
    // Gold comes first and prestige second, both from one fresh reading of the role, so a pair
    // taken before a fight can be compared whole with one taken after it.
    std::pair<int, int> purse() {
        const Json::Value now = server.role();
        return {now[role::kGold].asInt(), now[role::kPrestige].asInt()};
    }
};

// The rival asks for its rank before the player does, which puts it at 1 and the player at 2.
// Exchanging these two lines would leave nobody above the player to challenge.
TEST_F(ArenaBattleTest, AWinOverTheRivalAboveSwapsTheRanksAndPaysByItsRank) {
    OtherRole& rival = join("Rival");
    ASSERT_EQ(rankOf(rival), 1);
    ASSERT_EQ(myRank(), 2);
    // The rival's row shows its team cards.
    const Json::Value row =
        server.query(kRivals)[keys::reply::kArena][keys::member::kArenaRivals][0][keys::member::kOtherRole];
    EXPECT_EQ(row[keys::otherRole::kId], static_cast<Json::Int64>(rival.id()));
    ASSERT_EQ(row[keys::otherRole::kCards].size(), 1u);
    EXPECT_EQ(row[keys::otherRole::kCards][0]["card"]["1"], kWeak);
    captain(kStrong);
    const std::pair<int, int> before = purse();

    const Json::Value launched = launch(launchParams(kArena, rival.id()));
    ASSERT_EQ(launched["ret"], kRetOk);
    const int id = launched["battle_id"].asInt();
    // The whole reply is compared with a rebuilt text, so an additional member fails the test too.
    // For battle 7 the text is {"ret":0,"battle_id":7}.
    EXPECT_EQ(launched, parsed("{\"ret\":0,\"battle_id\":" + std::to_string(id) + "}"));
    // The enemy is the rival's battle team, its cards from the card table.
    const Json::Value enemy = server.query(kBattleInfo, battleId(id))["b_f_d"]["dr"];
    EXPECT_EQ(enemy["tp"], 1);
    EXPECT_EQ(enemy["n"], "Rival");
    EXPECT_EQ(enemy["i"], static_cast<Json::Int64>(rival.id()));
    ASSERT_EQ(enemy["s_c"].size(), 1u);
    ASSERT_FALSE(enemy["s_c"][0].empty());
    EXPECT_EQ(enemy["s_c"][0][0]["lv"], kWeak);

    const Json::Value result = instances::playToEnd(server, id);
    ASSERT_EQ(result["rst"], 1);
    EXPECT_EQ(result["ty"], kArena);
    // The divisor is the rank the rival held before the swap: 50000 / 1 + 10000 = 60000 gold and
    // 1000 / 1 + 500 = 1500 prestige. Paying by the player's old rank 2 would give only 35000
    // gold.
    EXPECT_EQ(result["g"], 50000 / 1 + 10000);
    EXPECT_EQ(result["p"], 1000 / 1 + 500);
    EXPECT_EQ(result["n"], "Rival");
    EXPECT_EQ(result["o_i"], static_cast<Json::Int64>(rival.id()));
    EXPECT_EQ(purse(), std::make_pair(before.first + 60000, before.second + 1500));
    // The result's change set is the role as it now is.
    EXPECT_EQ(result[keys::member::kRole][role::kGold], before.first + 60000);
    EXPECT_EQ(result[keys::member::kRole][role::kPrestige], before.second + 1500);
    EXPECT_EQ(myRank(), 1);
    EXPECT_EQ(rankOf(rival), 2);
    EXPECT_EQ(inBattle(), 0);

    // Kept across a restart.
    server.restart();
    // The restarted server needs a new login before it can say whose rank is asked for. Rank 1
    // rather than 2 then shows that the swap itself was stored.
    ASSERT_EQ(server.login(tasktesting::kTicket), 0);
    EXPECT_EQ(myRank(), 1);
}

// Here the player enters first and holds rank 1, so neither result may move anyone: the win is
// over a lower rank, and the loss gains nothing.
TEST_F(ArenaBattleTest, ALossAndAWinOverALowerRankKeepTheRanks) {
    ASSERT_EQ(myRank(), 1);
    OtherRole& second = join("Second");
    OtherRole& third = join("Third", kStrong);
    ASSERT_EQ(rankOf(second), 2);
    ASSERT_EQ(rankOf(third), 3);
    // A win over rank 2 pays 50000 / 2 + 10000 = 35000 gold and 1000 / 2 + 500 = 1000 prestige; a
    // loss pays 0 of both, without the fixed parts.
    const struct {
        const char* name;
        int captainLevel;
        OtherRole* rival;
        int won;
        int gold, prestige;
    } cases[] = {
        {"a win over rank 2", kStrong, &second, 1, 50000 / 2 + 10000, 1000 / 2 + 500},
        {"a loss to rank 3", kWeak, &third, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        captain(c.captainLevel);
        const std::pair<int, int> before = purse();
        const Json::Value result = fight(launchParams(kArena, c.rival->id()));
        ASSERT_EQ(result["rst"], c.won);
        EXPECT_EQ(result["g"], c.gold);
        EXPECT_EQ(result["p"], c.prestige);
        EXPECT_EQ(purse(), std::make_pair(before.first + c.gold, before.second + c.prestige));
        EXPECT_EQ(myRank(), 1);
        EXPECT_EQ(rankOf(second), 2);
        EXPECT_EQ(rankOf(third), 3);
    }
}

TEST_F(ArenaBattleTest, RanksStayAPermutationOverManyFights) {
    // Levels spread so that some challenges are won and some lost.
    std::vector<OtherRole*> roles;
    const int levels[] = {kWeak, 30, kStrong, 10};
    ASSERT_EQ(myRank(), 1);
    // The vector keeps the addresses of the roles join returns, so those roles must stay in place
    // while later ones are added.
    for (int at = 0; at < 4; ++at) roles.push_back(&join("Rival" + std::to_string(at), levels[at]));
    // This check also enters the four roles in the arena, one by one behind the player. Without it
    // the first fights would be between roles that have no rank.
    for (OtherRole* other : roles) ASSERT_GT(rankOf(*other), 1);
    captain(40);
    int swaps = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // With four roles the two formulas pair 0 with 1, 1 with 0, 2 with 3 and 3 with 2, then
        // start again, so each pair meets in both directions three times over the 12 rounds.
        OtherRole& attacker = *roles[round % roles.size()];
        OtherRole& defender = *roles[(round * 3 + 1) % roles.size()];
        const int attackerBefore = rankOf(attacker), defenderBefore = rankOf(defender);
        if (&attacker != &defender) {
            fightAs(attacker, launchParams(kArena, defender.id()));
            // A swap happens only upwards.
            if (rankOf(attacker) != attackerBefore) {
                ++swaps;
                EXPECT_LT(defenderBefore, attackerBefore);
                EXPECT_EQ(rankOf(attacker), defenderBefore);
                EXPECT_EQ(rankOf(defender), attackerBefore);
            }
        }
        // The player challenges the one ranked just above, or the top role
        // the one below.
        const int mine = myRank();
        // From rank 3 the player looks for the role at 2, and from rank 1 for the one at 2 as
        // well. The loop must stop after the fight, because a win moves the ranks and leaves
        // `mine` out of date.
        for (OtherRole* other : roles)
            if (rankOf(*other) == (mine == 1 ? 2 : mine - 1)) {
                fight(launchParams(kArena, other->id()));
                break;
            }
        // A set drops duplicates, so two roles sharing a rank leave fewer than five entries, and a
        // gap shows as a missing number.
        std::set<int> ranks{myRank()};
        for (OtherRole* other : roles) ranks.insert(rankOf(*other));
        EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4, 5}));
    }
    // Without at least one swap among the rivals' fights, the checks inside the branch above would
    // have passed without running.
    EXPECT_GT(swaps, 0);
}

TEST_F(ArenaBattleTest, RefusedChallengesChangeNothing) {
    OtherRole& ranked = join("Ranked");
    OtherRole& outside = join("Outside");  // never opened the arena
    ASSERT_EQ(rankOf(ranked), 1);
    ASSERT_EQ(myRank(), 2);
    // The first five rows are well-formed requests that fail a rule; the last three fail as
    // parameters. 4294967298 is 2^32 + 2, so a server that cut it to 32 bits would take it for
    // target 2.
    const struct {
        const char* name;
        std::string params;
        int ret;
    } cases[] = {
        {"the role itself", launchParams(kArena, me()), kRetConditions},
        {"a role outside the arena", launchParams(kArena, outside.id()), kRetConditions},
        {"no such role", launchParams(kArena, 99999), kRetConditions},
        {"a negative id", launchParams(kArena, -2), kRetConditions},
        {"target 0", launchParams(kArena, 0), kRetConditions},
        {"an invited friend", launchParams(kArena, ranked.id(), 0, 0, ranked.id()), kRetParamError},
        {"a target as text", R"({"battle_type":5,"battle_target":"2","invide_account_id":0})", kRetParamError},
        {"a target past 32 bits", R"({"battle_type":5,"battle_target":4294967298,"invide_account_id":0})",
         kRetParamError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.params, c.ret);
    }
    // A role outside the arena cannot challenge a ranked one either.
    EXPECT_EQ(outside.action(kLaunch, launchParams(kArena, ranked.id()).c_str()), parsed(R"({"ret":100027})"));
    EXPECT_EQ(rankOf(ranked), 1);
}

}  // namespace
