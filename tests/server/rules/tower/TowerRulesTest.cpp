// The pass-level tower on the bundled server, over loopback on the
// server's manual clock: the log, the daily resets, the timed sweep and
// its reward, and the ranking of several roles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/OtherRole.h"
#include "server/base/ServerCodes.h"
#include "server/rules/task/TaskTesting.h"
#include "server/rules/tower/TowerLog.h"
#include "server/rules/tower/TowerTesting.h"

using namespace gameserver;
using namespace tasktesting;
using towertesting::tower;

namespace {

namespace log = keys::towerLog;

constexpr int kLog = kinds::query("battle_pass_level_log");
constexpr int kRanking = kinds::query("battle_pass_level_rank_list");
constexpr int kReset = kinds::action("battle_pass_level_reset");
// The sweep and the collecting of its reward go by `wipe` in the action names.
constexpr int kSweep = kinds::action("battle_pass_level_wipe");
constexpr int kCollect = kinds::action("battle_pass_level_wipe_get_award");

class TowerRulesTest : public TaskRulesFixture {
protected:
    Json::Value towerLog() { return server.query(kLog); }
    Json::Value sweep(const std::string& params) { return server.action(kSweep, params); }
    // The reply is the bare refusal `code`.
    void expectRefused(const Json::Value& reply, int code) {
        // Comparing the whole object makes the check fail if a refusal carries anything beside its
        // code.
        EXPECT_EQ(reply, parsed("{\"ret\":" + std::to_string(code) + "}"));
    }
};

TEST_F(TowerRulesTest, ANewRoleHasAFreshLogAndALogSurvivesARestart) {
    const int64_t me = server.role()[keys::role::kAccount].asInt64();
    // The log's members are keyed by number. On a new role they are all 0 except the id and the
    // account, which both hold the role's account. The whole object is compared, so a member added
    // to the log has to be added here as well.
    Json::Value fresh = parsed(R"({"ret":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0})");
    fresh[log::kId] = static_cast<Json::Int64>(me);
    fresh[log::kAccount] = static_cast<Json::Int64>(me);
    EXPECT_EQ(towerLog(), fresh);

    server.seed(tower(0, 12));
    ASSERT_EQ(sweep(R"({"id":12})")["ret"], kRetOk);
    ASSERT_EQ(server.action(kReset)["ret"], kRetConditions);  // not during a sweep
    const Json::Value before = towerLog();
    EXPECT_EQ(before[log::kMaxPassed], 12);
    EXPECT_EQ(before[log::kSweepLevel], 12);
    // A sweep takes 30 s a floor: 12 floors end 360 s after the start.
    EXPECT_EQ(before[log::kSweepEnd], server.now() + 12 * 30);

    server.restart();
    ASSERT_EQ(server.login(kTicket), 0);
    EXPECT_EQ(towerLog(), before);
}

TEST_F(TowerRulesTest, TwoResetsALocalDayEachBackToFloorZero) {
    server.seed(tower(7, 9));
    // This is the moment the test begins, not midnight; nextMidnight() derives the end of the
    // local day from it.
    const int64_t dayStart = server.now();
    for (int reset = 1; reset <= 2; ++reset) {
        SCOPED_TRACE(reset);
        server.setNow(dayStart + reset * 60);
        // The second pass resets a climb that already stands at floor 0, so having nothing to
        // reset is no ground for refusal. The highest floor stays 9 through both.
        ASSERT_EQ(server.action(kReset)["ret"], kRetOk);
        const Json::Value after = towerLog();
        EXPECT_EQ(after[log::kLastPassed], 0);
        EXPECT_EQ(after[log::kMaxPassed], 9);
        EXPECT_EQ(after[log::kDayResets], reset);
        EXPECT_EQ(after[log::kLastResetDate], server.now());
    }

    // The last second of the local day still counts against its two resets. Exactly at midnight,
    // below, the count starts again and the next reset is number 1.
    server.setNow(nextMidnight(dayStart) - 1);
    const Json::Value before = stored();
    expectRefused(server.action(kReset), kRetDailyLimit);
    EXPECT_EQ(stored(), before);

    server.setNow(nextMidnight(dayStart));
    ASSERT_EQ(server.action(kReset)["ret"], kRetOk);
    EXPECT_EQ(towerLog()[log::kDayResets], 1);
}

TEST_F(TowerRulesTest, ASweepStartsFromFloorZeroOnlyWithTheHighestFloor) {
    server.seed(tower(3, 12));
    Json::Value before = stored();
    // The id is the right one here, so the refusal comes from the climb standing at floor 3
    // instead of 0.
    expectRefused(sweep(R"({"id":12})"), kRetConditions);
    EXPECT_EQ(stored(), before);

    server.seed(tower(0, 12));
    before = stored();
    // Several of these would become 12 under a careless conversion: the text "12", 12.5 cut to a
    // whole number, and 4294967308, which is 2^32 + 12 and leaves 12 in 32 bits. The others are
    // whole numbers that differ from the highest floor, or no number at all.
    for (const char* hostile : {R"({})", R"({"id":"12"})", R"({"id":11})", R"({"id":13})", R"({"id":-12})",
                                R"({"id":0})", R"({"id":12.5})", R"({"id":4294967308})", R"({"id":[12]})"}) {
        SCOPED_TRACE(hostile);
        expectRefused(sweep(hostile), kRetParamError);
        EXPECT_EQ(stored(), before);
    }

    // The same role with the right id is accepted, which shows that the refusals above came from
    // the parameters alone.
    ASSERT_EQ(sweep(R"({"id":12})")["ret"], kRetOk);
    before = stored();
    expectRefused(sweep(R"({"id":12})"), kRetConditions);  // one sweep at a time
    EXPECT_EQ(stored(), before);
}

TEST_F(TowerRulesTest, ARoleThatPassedNoFloorHasNothingToSweep) {
    const Json::Value before = stored();
    // An id of 0 equals this role's highest floor and is still refused. Collecting without a sweep
    // gets the same code as collecting twice.
    expectRefused(sweep(R"({"id":0})"), kRetParamError);
    expectRefused(server.action(kCollect), kRetAwardTaken);
    EXPECT_EQ(stored(), before);
}

TEST_F(TowerRulesTest, TheSweepPaysFloorsOneToHighestOnceItHasEnded) {
    server.seed(tower(0, 12));
    const int64_t start = server.now();
    ASSERT_EQ(sweep(R"({"id":12})")["ret"], kRetOk);

    // One second short of the 360 s the reward is not due, and asking early costs nothing.
    server.setNow(start + 12 * 30 - 1);
    Json::Value before = stored();
    expectRefused(server.action(kCollect), kRetNotYet);
    EXPECT_EQ(stored(), before);

    // Every floor of the table up to the highest pays.
    int gold = 0, stone = 0, cardExp = 0;
    // The expected sums are built from the table, each floor up to 12 once. Rows above 12 are
    // skipped instead of ending the loop, so the order of the rows does not matter.
    for (const Json::Value& floor : server.tables().rows("battle_pass_level")) {
        if (GameTables::value(&floor, "id") > 12) continue;
        gold += GameTables::value(&floor, "award_gold");
        stone += GameTables::value(&floor, "award_stone");
        cardExp += GameTables::value(&floor, "award_card_exp");
    }
    ASSERT_GT(gold, 0);
    const Json::Value role = before["role"];
    server.restart();  // the sweep's end is kept
    ASSERT_EQ(server.login(kTicket), 0);
    // The reward is due at exactly start + 360, the end stored before the restart.
    server.setNow(start + 12 * 30);
    const Json::Value reply = server.action(kCollect);
    ASSERT_EQ(reply["ret"], kRetOk);
    const Json::Value paid = stored()["role"];
    EXPECT_EQ(paid[keys::role::kGold].asInt() - role[keys::role::kGold].asInt(), gold);
    EXPECT_EQ(paid[keys::role::kStone].asInt() - role[keys::role::kStone].asInt(), stone);
    EXPECT_EQ(paid[keys::role::kCardExp].asInt() - role[keys::role::kCardExp].asInt(), cardExp);
    EXPECT_EQ(reply[keys::member::kRole][keys::role::kGold], paid[keys::role::kGold]);

    const Json::Value after = towerLog();
    // Collecting puts the climb at floor 12 and clears the sweep. Another sweep needs floor 0, so
    // it is refused until a reset.
    EXPECT_EQ(after[log::kLastPassed], 12);
    EXPECT_EQ(after[log::kSweepEnd], 0);
    EXPECT_EQ(after[log::kSweepLevel], 0);

    before = stored();
    expectRefused(server.action(kCollect), kRetAwardTaken);
    expectRefused(sweep(R"({"id":12})"), kRetConditions);  // floor 12 again, not 0
    EXPECT_EQ(stored(), before);
}

// The ranking's rows as (name, highest floor, rank).
std::vector<std::string> standings(const Json::Value& reply) {
    std::vector<std::string> out;
    for (const Json::Value& element : reply["list"]) {
        const Json::Value& row = element[keys::member::kTowerRank];
        out.push_back(row[keys::towerRank::kName].asString() + " " + row[keys::towerRank::kMaxLevel].asString() + " #" +
                      row[keys::towerRank::kRank].asString());
    }
    return out;
}

TEST_F(TowerRulesTest, TheRankingGoesByHighestFloorThenWhoReachedItFirst) {
    server.seed(tower(5, 5, 200));  // restarts the server: the others join after
    auto second = std::make_unique<OtherRole>(server.thread(), "ticket-Second", "Second");
    auto third = std::make_unique<OtherRole>(server.thread(), "ticket-Third", "Third");
    auto idle = std::make_unique<OtherRole>(server.thread(), "ticket-Idle", "Idle");
    ASSERT_TRUE(second->ok() && third->ok() && idle->ok());
    ASSERT_TRUE(server.thread().edit("ticket-Second", tower(0, 7, 300)));
    // Third and Hero both have 5 as their highest floor, and Third reached it at 100 against
    // Hero's 200, so Third comes first. That its present climb is only at 2 does not count. Idle
    // passed no floor and must not be listed.
    ASSERT_TRUE(server.thread().edit("ticket-Third", tower(2, 5, 100)));

    const Json::Value reply = server.query(kRanking);
    ASSERT_EQ(reply["ret"], kRetOk);
    EXPECT_EQ(standings(reply), (std::vector<std::string>{"Second 7 #1", "Third 5 #2", "Hero 5 #3"}));
    EXPECT_EQ(standings(second->query(kRanking)), standings(reply));

    // Each row shows its role's battle team, by position, five types at most.
    std::vector<std::pair<int, int>> team;
    server.peek([&team](const RoleState& role) {
        for (const auto& [id, slot] : role.team.records())
            team.emplace_back(slot[keys::team::kPosition].asInt(), slot[keys::team::kCardType].asInt());
    });
    // The team's records are not taken to come in order of position, so the pairs are sorted by it
    // before they are compared with the row's slots.
    std::sort(team.begin(), team.end());
    ASSERT_FALSE(team.empty());
    const Json::Value& hero = reply["list"][2][keys::member::kTowerRank];
    EXPECT_EQ(hero[keys::towerRank::kAccount], server.role()[keys::role::kAccount]);
    // The row has a member for each slot even when the team is smaller; the slots past the team's
    // end must hold 0.
    for (size_t slot = 0; slot < std::size(keys::towerRank::kCardTypes); ++slot)
        EXPECT_EQ(hero[keys::towerRank::kCardTypes[slot]], slot < team.size() ? team[slot].second : 0) << slot;
}

TEST_F(TowerRulesTest, TheRankingShowsTheTopTwenty) {
    std::vector<std::unique_ptr<OtherRole>> others;
    for (int at = 1; at <= 21; ++at) {
        const std::string name = "Climber" + std::to_string(at);
        others.push_back(std::make_unique<OtherRole>(server.thread(), "ticket-" + name, name));
        ASSERT_TRUE(others.back()->ok());
        // Climber n has floor n as its highest, reached at time n. Of the 21, ranks 1 to 20 go to
        // floors 21 down to 2, so Climber1 drops off. Hero has passed no floor and takes no place.
        ASSERT_TRUE(server.thread().edit("ticket-" + name, tower(0, at, at)));
    }
    const std::vector<std::string> rows = standings(server.query(kRanking));
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front(), "Climber21 21 #1");
    EXPECT_EQ(rows.back(), "Climber2 2 #20");
}

}  // namespace
