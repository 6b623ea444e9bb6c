// Tower battles on the bundled server, fought over loopback on the manual
// battle clock: which floor may be launched, what a win pays and writes in
// the tower log, and that a loss and every refusal change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "server/base/ServerCodes.h"
#include "server/rules/task/TaskTesting.h"
#include "server/rules/tower/TowerLog.h"
#include "server/rules/tower/TowerTesting.h"

using namespace gameserver;
using namespace tasktesting;
using towertesting::tower;

namespace {

namespace log = keys::towerLog;
namespace role = keys::role;

constexpr int kLaunch = kinds::action("battle_launch_battle");
constexpr int kStart = kinds::action("battle_start");
constexpr int kInBattle = kinds::query("role_in_battle");
constexpr int kInfo = kinds::query("battle_info");
constexpr int kLog = kinds::query("battle_pass_level_log");
constexpr int kReset = kinds::action("battle_pass_level_reset");
// playToTheEnd() reads past pushes of the first type and returns at the second. A push of another
// type ends its reading for that stage.
constexpr int kActionPush = 1, kResultPush = 2;
// captainLevel() dereferences the card record with this id, so the role under test must own one.
constexpr int kCaptainId = 1;
// Longer than any stage plays.
constexpr double kWholeStage = 1e6;
// The tower's top floor.
constexpr int kTopFloor = 30;

// The floor goes into the JSON unchecked, so the refusal cases can send 0, -1 or 31 through the
// same helper. `invited` stays 0 for a launch without a friend.
std::string launchParams(int floor, int invited = 0) {
    return "{\"battle_type\":3,\"battle_target\":" + std::to_string(floor) +
           ",\"invide_account_id\":" + std::to_string(invited) + ",\"role_rob\":0,\"rob_tp\":0}";
}
std::string battleId(int id) { return "{\"battle_id\":" + std::to_string(id) + "}"; }

// The count of the role's stack of item type `type`; 0 without one.
int itemCount(const Json::Value& stored, int type) {
    // A type may be spread over several stacks, so the counts are added up. A role document
    // without items iterates as empty and gives 0.
    int count = 0;
    for (const Json::Value& stack : stored[keys::stored::kItems])
        if (stack[keys::stack::kType] == type) count += stack[keys::stack::kCount].asInt();
    return count;
}

// Both arguments are whole documents as stored() returns them, the later one first. The result is
// signed, so a charge would show as a negative number.
int delta(const Json::Value& after, const Json::Value& before, const char* key) {
    return after["role"][key].asInt() - before["role"][key].asInt();
}

class TowerBattleTest : public TaskRulesFixture {
protected:
    // A captain strong enough for every floor, or one too weak for the top.
    void captainLevel(int level) {
        server.seed([level](RoleEdit& e) { (*e.state().cards.modify(kCaptainId))[keys::card::kLevel] = level; });
    }
    Json::Value launch(int floor) { return server.action(kLaunch, launchParams(floor)); }
    int inBattle() { return server.query(kInBattle)["battle_id"].asInt(); }
    Json::Value towerLog() { return server.query(kLog); }
    // The row is dereferenced without a check, so `floor` must be in the table: the tests pass 1
    // and 10, never 0 or 31.
    const Json::Value& floorRow(int floor) { return *server.tables().find("battle_pass_level", "id", floor); }
    int floorValue(int floor, const char* key) { return GameTables::value(&floorRow(floor), key); }

    // Plays the running battle `id` stage by stage to its end; the result
    // push's data, null when the battle does not end.
    Json::Value playToTheEnd(int id) {
        // Each round starts one stage and runs it out. The cap of ten keeps a battle that never
        // sends its result from looping forever; the caller then gets null.
        for (int stage = 1; stage <= 10; ++stage) {
            const Json::Value started = server.action(kStart, battleId(id));
            EXPECT_EQ(started["ret"], kRetOk) << started;
            server.advanceBattle(kWholeStage);
            // A null push means that nothing more came for this stage, and the next round starts
            // the following one.
            for (Json::Value push = server.nextPush(); !push.isNull(); push = server.nextPush()) {
                if (push["action_type"] == kResultPush) return push["data"];
                if (push["action_type"] != kActionPush) break;
            }
        }
        // Null fails a check for a win and a check for a loss alike, since jsoncpp compares types
        // first and null does not equal the integer 0.
        return Json::Value();
    }
    // Launches `floor` and fights it; the result push's data.
    Json::Value fight(int floor) {
        const Json::Value reply = launch(floor);
        // gtest's ASSERT macros need a function returning void, so a refusal is only recorded
        // here. The missing battle id then reads as 0 and the run goes on with that.
        EXPECT_EQ(reply["ret"], kRetOk) << reply;
        return playToTheEnd(reply["battle_id"].asInt());
    }
};

TEST_F(TowerBattleTest, FloorsAreFoughtOneAfterAnotherAndAWinIsKeptAcrossARestart) {
    captainLevel(80);
    Json::Value before = stored();
    // With no floor passed, the next floor is 1, so 3 is refused. The whole reply is compared,
    // which also rules out a battle id beside the code.
    EXPECT_EQ(launch(3), parsed(R"({"ret":100027})"));
    EXPECT_EQ(stored(), before);

    // Floor 1's battle is the floor NPC's, and goes on after a restart.
    const Json::Value reply = launch(1);
    ASSERT_EQ(reply["ret"], kRetOk);
    const int id = reply["battle_id"].asInt();
    EXPECT_EQ(reply, parsed("{\"ret\":0,\"battle_id\":" + std::to_string(id) + "}"));
    // A restart drops the login, so the test logs in again before its next query. Finding the same
    // battle id afterwards shows that the running battle was stored and not just held in memory.
    server.restart();
    ASSERT_EQ(server.login(kTicket), 0);
    EXPECT_EQ(inBattle(), id);
    const Json::Value body = server.query(kInfo, battleId(id))["b_f_d"];
    EXPECT_EQ(body["tp"], 3);
    EXPECT_EQ(body["toi"], 1);
    // The expected stage comes through two tables: the floor's row names the NPC, and that NPC id
    // finds the stage the battle must stand at.
    const Json::Value* firstStage = server.tables().find("battle_npc_stage", "npc_id", floorValue(1, "npc_id"));
    ASSERT_NE(firstStage, nullptr);
    EXPECT_EQ(body["dr"]["sg_i"], (*firstStage)["id"]);
    // Moving the clock by 60 s separates the time of the win from the time of the launch. `wonAt`
    // can be read before the fight because running the battle clock does not move this one.
    server.setNow(server.now() + 60);
    const int64_t wonAt = server.now();
    ASSERT_EQ(playToTheEnd(id)["rst"], 1);
    EXPECT_EQ(inBattle(), 0);

    server.restart();
    ASSERT_EQ(server.login(kTicket), 0);
    Json::Value after = towerLog();
    EXPECT_EQ(after[log::kLastPassed], 1);
    EXPECT_EQ(after[log::kMaxPassed], 1);
    EXPECT_EQ(after[log::kLastPassDate], static_cast<Json::Int64>(wonAt));
    EXPECT_EQ(stored()["meta"][keys::meta::kTowerMaxSince], static_cast<Json::Int64>(wonAt));

    // The snapshot is taken anew because the win has changed the role. With floor 1 passed only
    // floor 2 may be launched, so both 3 and 1 are refused.
    before = stored();
    EXPECT_EQ(launch(3), parsed(R"({"ret":100027})"));
    EXPECT_EQ(launch(1), parsed(R"({"ret":100027})"));  // passed already
    EXPECT_EQ(stored(), before);
    ASSERT_EQ(fight(2)["rst"], 1);
    after = towerLog();
    EXPECT_EQ(after[log::kLastPassed], 2);
    EXPECT_EQ(after[log::kMaxPassed], 2);
}

TEST_F(TowerBattleTest, AWinPaysTheFloorEachTimeAndItsDiamondsAndItemsOnlyTheFirstTime) {
    constexpr int kFloor = 10;  // diamonds and two item types
    const int diamonds = floorValue(kFloor, "award_diamond");
    const int item1 = floorValue(kFloor, "award_itemtype1"), item2 = floorValue(kFloor, "award_itemtype2");
    // Were these values 0 in the table, the first and the repeated win would expect the same
    // amounts and the test would prove nothing.
    ASSERT_GT(diamonds, 0);
    ASSERT_NE(item1, 0);
    ASSERT_NE(item2, 0);
    captainLevel(80);
    // Last and highest both at 9 make floor 10 the next one and a new record. The time of the
    // record starts at 0, so the first win has to write it.
    server.seed(tower(kFloor - 1, kFloor - 1, 0));
    // Read once, outside the loop: the second win comes 600 s later and must leave this time in
    // place, because it does not raise the highest floor.
    const int64_t firstWin = server.now();

    const struct {
        const char* name;
        bool first;
    } rounds[] = {{"the first win", true}, {"a win after a reset", false}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.name);
        // Snapshots are taken for each round, so the differences below cover one fight and not the
        // sum of both.
        const Json::Value before = stored();
        const Json::Value result = fight(kFloor);
        const Json::Value after = stored();
        ASSERT_EQ(result["rst"], 1);
        EXPECT_EQ(result["ty"], 3);
        // What the result shows is what was credited.
        EXPECT_EQ(result["g"], floorValue(kFloor, "award_gold"));
        EXPECT_EQ(result["stn"], floorValue(kFloor, "award_stone"));
        EXPECT_EQ(result["c_ex"], floorValue(kFloor, "award_card_exp"));
        EXPECT_EQ(result["d"], round.first ? diamonds : 0);
        EXPECT_EQ(result["r_ex"], 0);
        EXPECT_EQ(result["d_o_l"], Json::Value(Json::arrayValue));
        EXPECT_EQ(delta(after, before, role::kGold), result["g"].asInt());
        EXPECT_EQ(delta(after, before, role::kStone), result["stn"].asInt());
        EXPECT_EQ(delta(after, before, role::kCardExp), result["c_ex"].asInt());
        EXPECT_EQ(delta(after, before, role::kDiamonds), result["d"].asInt());
        EXPECT_EQ(itemCount(after, item1) - itemCount(before, item1),
                  round.first ? floorValue(kFloor, "item1_count") : 0);
        EXPECT_EQ(itemCount(after, item2) - itemCount(before, item2),
                  round.first ? floorValue(kFloor, "item2_count") : 0);
        // The result's change set is the role as it now is, its items too.
        for (const std::string& key : result[keys::member::kRole].getMemberNames())
            EXPECT_EQ(result[keys::member::kRole][key], after["role"][key]) << key;
        // A repeated win gives no items, and its change set then leaves the items member out
        // instead of sending an empty one.
        EXPECT_EQ(result.isMember(keys::changes::kItems), round.first);

        const Json::Value logged = towerLog();
        EXPECT_EQ(logged[log::kLastPassed], kFloor);
        EXPECT_EQ(logged[log::kMaxPassed], kFloor);
        EXPECT_EQ(after["meta"][keys::meta::kTowerMaxSince], static_cast<Json::Int64>(firstWin));

        // Back to the floor below through a reset and the climb to it.
        server.setNow(server.now() + 600);
        // The reset puts the last floor at 0 and keeps the highest at 10. The edit after it sets
        // the last floor alone; tower() would also overwrite the time of the record, which the
        // second round still checks. Two resets are the daily limit, so a third round on the same
        // day would fail here.
        ASSERT_EQ(server.action(kReset)["ret"], kRetOk);
        server.seed([](RoleEdit& edit) { TowerLog::set(edit.state().meta, log::kLastPassed, kFloor - 1); });
    }
}

TEST_F(TowerBattleTest, ALossPaysAndChangesNothingAndTheFloorStaysNext) {
    captainLevel(1);
    // The time 100 is a marker far from the server's clock, so a loss that wrote the current time
    // would be noticed.
    server.seed(tower(kTopFloor - 1, kTopFloor - 1, 100));
    const Json::Value before = stored();
    const Json::Value logBefore = towerLog();
    const Json::Value result = fight(kTopFloor);
    ASSERT_EQ(result["rst"], 0);
    // The amounts must be present as 0. A missing member would read as null, which does not equal
    // 0.
    for (const char* key : {"g", "stn", "c_ex", "d"}) EXPECT_EQ(result[key], 0) << key;
    const Json::Value after = stored();
    for (const char* key : {role::kGold, role::kStone, role::kCardExp, role::kDiamonds})
        EXPECT_EQ(after["role"][key], before["role"][key]) << key;
    EXPECT_EQ(towerLog(), logBefore);
    EXPECT_EQ(after["meta"][keys::meta::kTowerMaxSince], 100);
    // Floor 30 can be launched only while 29 is the last floor passed, so this acceptance confirms
    // that the climb did not move.
    EXPECT_EQ(launch(kTopFloor)["ret"], kRetOk);
}

TEST_F(TowerBattleTest, RefusedLaunchesChangeNothing) {
    using Setup = std::function<void(RoleEdit&)>;
    const int64_t now = server.now();
    // The climb stands at 0 of 12, where floor 1 could otherwise be launched, so the refusal can
    // come only from the sweep. `end` is captured by value because the returned function outlives
    // this call.
    const auto sweepEndingAt = [](int64_t end) {
        return [end](RoleEdit& edit) {
            tower(0, 12, 0)(edit);
            TowerLog::set(edit.state().meta, log::kSweepEnd, static_cast<Json::Int64>(end));
            TowerLog::set(edit.state().meta, log::kSweepLevel, 12);
        };
    };
    // The codes split by cause: a floor in the table that is not next fails the conditions, a
    // number without a row is no such object, and a wrong type or an invited friend is a parameter
    // error. Floor 31 after 30 is next by counting but has no row.
    const struct {
        const char* name;
        Setup setup;
        std::string params;
        int ret;
    } cases[] = {
        {"floor 2 on a new climb", nullptr, launchParams(2), kRetConditions},
        {"the floor passed last", tower(4, 6, 0), launchParams(4), kRetConditions},
        {"a floor below the last", tower(4, 6, 0), launchParams(3), kRetConditions},
        {"the floor past the top", tower(kTopFloor, kTopFloor, 0), launchParams(kTopFloor + 1), kRetNoSuchObject},
        {"floor 0", nullptr, launchParams(0), kRetNoSuchObject},
        {"a negative floor", nullptr, launchParams(-1), kRetNoSuchObject},
        {"a floor as text", nullptr, R"({"battle_type":3,"battle_target":"1","invide_account_id":0})", kRetParamError},
        {"an invited friend", nullptr, launchParams(1, 3), kRetParamError},
        {"a sweep running", sweepEndingAt(now + 60), launchParams(1), kRetConditions},
        {"a sweep's reward waiting", sweepEndingAt(now - 60), launchParams(1), kRetConditions},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ticket = "refused-" + std::to_string(++made);
        // Each case plays a new role with its own ticket and name, so no climb or sweep seeded for
        // one case reaches the next.
        ASSERT_TRUE(server.newRole(ticket, "Climber" + std::to_string(made)));
        // A case given nullptr holds an empty std::function, which tests false here; calling it
        // would throw std::bad_function_call.
        if (c.setup) server.seed(c.setup);
        const Json::Value before = stored();
        EXPECT_EQ(server.action(kLaunch, c.params), parsed("{\"ret\":" + std::to_string(c.ret) + "}"));
        EXPECT_EQ(stored(), before);
        // A refused launch must leave no battle behind. An answer without a battle id reads as 0
        // too.
        EXPECT_EQ(inBattle(), 0);
    }
}

}  // namespace
