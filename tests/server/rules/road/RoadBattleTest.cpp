// Road-to-victory stages on the bundled server, over loopback on the
// server's manual clocks, with other roles as opponents: a stage won and
// lost, the life they cost, the award between two stages, the last stage,
// and refusals that change nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "server/rules/launch/RivalTesting.h"
#include "server/rules/road/RoadRun.h"

using namespace gameserver;
using namespace rivaltesting;

namespace {

namespace run = keys::roadRun;

constexpr int kInfo = kinds::query("road_to_victory_info");
constexpr int kAward = kinds::action("road_to_victory_award");
constexpr int kReset = kinds::action("road_to_victory_reset");
constexpr int kRoad = keys::battle::kRoadToVictory;

// The run at stage `top` with `awarded` awarded and `life` left.
RulesServerThread::Change runAt(int top, int awarded, int life = RoadRun::kLife) {
    return [=](RoleEdit& edit) {
        RoadRun::set(edit.state().meta, run::kTop, top);
        RoadRun::set(edit.state().meta, run::kAwarded, awarded);
        RoadRun::set(edit.state().meta, run::kLife, life);
    };
}

class RoadBattleTest : public RivalBattleFixture {
protected:
    Json::Value runNow() { return server.query(kInfo)[keys::member::kRoadRun]; }
    void setRun(const RulesServerThread::Change& change) {
        ASSERT_TRUE(server.thread().edit(tasktesting::kTicket, change));
    }
    // The HP the player's side lost by the actions shown: each card's full
    // HP in the battle body less its last HP in them.
    static int64_t lossShown(const Json::Value& body, const std::vector<Json::Value>& actions) {
        std::map<int, int> full, last;
        for (const Json::Value& card : body["ar"]["s_c"][0])
            full[card["po"].asInt()] = last[card["po"].asInt()] = card["hp"].asInt();
        for (const Json::Value& action : actions)
            for (const Json::Value& target : action["tar_l"])
                if (target["sid"] == 1) last[target["po"].asInt()] = target["hp"].asInt();
        int64_t lost = 0;
        for (const auto& [position, hp] : full) lost += hp - last[position];
        return lost;
    }
    // Launches the next stage and plays it: the result, with the HP the
    // player's side lost by the pushes (each card's full HP in the battle
    // body less its last HP shown).
    Json::Value fightStage(int64_t& lost) {
        const Json::Value launched = launch(launchParams(kRoad, 0));
        EXPECT_EQ(launched["ret"], kRetOk) << launched;
        const int id = launched["battle_id"].asInt();
        const Json::Value body = server.query(kBattleInfo, battleId(id))["b_f_d"];
        std::vector<Json::Value> actions;
        const Json::Value result = instances::playToEnd(server, id, &actions);
        lost = lossShown(body, actions);
        return result;
    }
};

TEST_F(RoadBattleTest, AWonStageRaisesTheTopCostsTheLifeLostAndDrawsTheNextOpponent) {
    OtherRole& rival = join("Rival");
    const Json::Value before = runNow();
    ASSERT_EQ(before[run::kRivalAccount], static_cast<Json::Int64>(rival.id()));
    captain(kStrong);

    // The enemy is the run's opponent with its first team cards.
    const Json::Value launched = launch(launchParams(kRoad, 0));
    ASSERT_EQ(launched["ret"], kRetOk);
    const int id = launched["battle_id"].asInt();
    EXPECT_EQ(launched, parsed("{\"ret\":0,\"battle_id\":" + std::to_string(id) + "}"));
    const Json::Value enemy = server.query(kBattleInfo, battleId(id))["b_f_d"]["dr"];
    EXPECT_EQ(enemy["tp"], 1);
    EXPECT_EQ(enemy["i"], static_cast<Json::Int64>(rival.id()));
    ASSERT_EQ(enemy["s_c"][0].size(), 1u);
    EXPECT_EQ(enemy["s_c"][0][0]["tp"], before[run::kCardTypes[0]]);
    EXPECT_EQ(enemy["s_c"][0][0]["lv"], before[run::kCardLevels[0]]);
    // The next opponent is drawn at the win: its cards as they are then.
    ASSERT_TRUE(change(rival, captainAt(7)));
    ASSERT_EQ(instances::playToEnd(server, id)["rst"], 1);

    const Json::Value after = runNow();
    EXPECT_EQ(after[run::kCardLevels[0]], 7);
    EXPECT_EQ(after[run::kTop], 1);
    EXPECT_EQ(after[run::kAwarded], 0);
    EXPECT_LE(after[run::kLife].asInt(), RoadRun::kLife);
    EXPECT_EQ(after[run::kRivalAccount], static_cast<Json::Int64>(rival.id()));  // the only other role

    // The next stage waits for the award of this one.
    const Json::Value kept = stored();
    expectRefused(launchParams(kRoad, 0), kRetConditions);
    const int level = server.role()[keys::role::kLevel].asInt();
    const Json::Value award = server.action(kAward);
    ASSERT_EQ(award["ret"], kRetOk);
    EXPECT_EQ(award[keys::member::kRole][keys::role::kGold],
              kept["role"][keys::role::kGold].asInt() + 1 * 30000 + level * 1000);
    EXPECT_EQ(server.action(kAward), parsed(R"({"ret":100026})"));  // once
    int64_t lost = 0;
    ASSERT_EQ(fightStage(lost)["rst"], 1);
    EXPECT_EQ(runNow()[run::kTop], 2);
    EXPECT_EQ(runNow()[run::kLife], after[run::kLife].asInt() - lost);
}

TEST_F(RoadBattleTest, ALostStageCostsTheLifeLostAndKeepsTheStage) {
    OtherRole& rival = join("Rival", kStrong);
    ASSERT_EQ(runNow()[run::kRivalAccount], static_cast<Json::Int64>(rival.id()));
    setRun(runAt(3, 3, 100000));
    int64_t lost = 0;
    const Json::Value result = fightStage(lost);
    ASSERT_EQ(result["rst"], 0);
    EXPECT_GT(lost, 0);
    const Json::Value after = runNow();
    EXPECT_EQ(after[run::kTop], 3);
    EXPECT_EQ(after[run::kLife], 100000 - lost);

    // The life runs out at 0, never below, and the run then stops.
    setRun(runAt(3, 3, 1));
    ASSERT_EQ(fightStage(lost)["rst"], 0);
    EXPECT_EQ(runNow()[run::kLife], 0);
    expectRefused(launchParams(kRoad, 0), kRetConditions);
}

// A union skill decides the rest of a lost stage again: the life the run
// keeps is the one the stage as played leaves, charged once.
TEST_F(RoadBattleTest, AUnionSkillDecidingALostStageAgainChargesTheLifeOnce) {
    constexpr int kUnionSkill = kinds::action("battle_launch_skill");
    // Even captains: the stage as first decided is lost after the player's
    // anger is full, and the union skill decides it again.
    join("Rival", 60);
    captain(60);
    runNow();
    const Json::Value launched = launch(launchParams(kRoad, 0));
    ASSERT_EQ(launched["ret"], kRetOk);
    const int id = launched["battle_id"].asInt();
    const Json::Value body = server.query(kBattleInfo, battleId(id))["b_f_d"];
    ASSERT_EQ(server.action(kStart, battleId(id))["ret"], kRetOk);

    // Every action plays at least 0.3 s: one push at a time, until the
    // anger is full; the union skill then, and the rest of the stage.
    std::vector<Json::Value> pushes;
    const auto sentSoFar = [this, &pushes] {
        server.query(kInBattle);
        for (Json::Value& push : server.takePushes()) pushes.push_back(std::move(push));
    };
    sentSoFar();
    while (pushes.empty() || (pushes.back()["action_type"] == 1 && pushes.back()["data"]["ang"].asInt() < 100)) {
        server.advanceBattle(0.1);
        sentSoFar();
        ASSERT_LT(pushes.size(), 200u);
    }
    ASSERT_EQ(pushes.back()["action_type"], 1) << "the stage ended before the anger was full";
    ASSERT_EQ(server.action(kUnionSkill, "{\"id\":" + std::to_string(id) + ",\"id2\":1}")["ret"], kRetOk);
    while (pushes.back()["action_type"] == 1) {
        server.advanceBattle(1e6);
        sentSoFar();
    }
    ASSERT_EQ(pushes.back()["action_type"], 2);

    std::vector<Json::Value> actions;
    for (const Json::Value& push : pushes)
        if (push["action_type"] == 1) actions.push_back(push["data"]);
    EXPECT_EQ(runNow()[run::kLife], RoadRun::kLife - lossShown(body, actions));
    EXPECT_EQ(runNow()[run::kTop], pushes.back()["data"]["rst"].asInt());
}

TEST_F(RoadBattleTest, TheLastStageIs15AndAResetStartsAgain) {
    join("Rival");
    captain(kStrong);
    runNow();
    setRun(runAt(14, 14));
    ASSERT_EQ(fight(launchParams(kRoad, 0))["rst"], 1);
    EXPECT_EQ(runNow()[run::kTop], 15);
    ASSERT_EQ(server.action(kAward)["ret"], kRetOk);
    expectRefused(launchParams(kRoad, 0), kRetConditions);
    ASSERT_EQ(server.action(kReset)["ret"], kRetOk);
    EXPECT_EQ(runNow()[run::kTop], 0);
    EXPECT_EQ(fight(launchParams(kRoad, 0))["rst"], 1);
}

TEST_F(RoadBattleTest, RefusedStagesChangeNothing) {
    const auto noOpponent = [](RoleEdit& edit) {
        runAt(0, 0)(edit);
        RoadRun::set(edit.state().meta, run::kRivalAccount, 0);
    };
    const Refusal cases[] = {
        {"no opponent", noOpponent, launchParams(kRoad, 0), kRetConditions},
        {"a start at 15", runAt(15, 15), launchParams(kRoad, 0), kRetConditions},
        {"an award waiting", runAt(2, 1), launchParams(kRoad, 0), kRetConditions},
        {"no life left", runAt(2, 2, 0), launchParams(kRoad, 0), kRetConditions},
        {"a stage past the last, a target named", runAt(16, 16), launchParams(kRoad, 3), kRetConditions},
        {"a negative target", runAt(15, 15), launchParams(kRoad, -7), kRetConditions},
        {"an invited friend", runAt(0, 0), launchParams(kRoad, 0, 0, 0, 2), kRetParamError},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ticket = "refused-" + std::to_string(++made);
        ASSERT_TRUE(server.newRole(ticket, "Runner" + std::to_string(made)));
        runNow();  // the run starts, against one of the roles before
        ASSERT_TRUE(server.thread().edit(ticket, c.setup));
        expectRefused(c.params, c.ret);
    }
}

}  // namespace
