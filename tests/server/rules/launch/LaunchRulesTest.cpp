// The battle launch of the bundled server (instance battles), the in-battle
// query and the running battle's row, over loopback against its store.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/base/ServerCodes.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/launch/InstanceProgress.h"
#include "server/rules/launch/RunningBattle.h"
#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRecords.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {

namespace battle = keys::battle;
namespace nodeLog = keys::nodeLog;

// The kind numbers are looked up by name at compile time, since a constexpr constant needs a
// constant expression.
constexpr int kLaunch = kinds::action("battle_launch_battle");
constexpr int kInBattle = kinds::query("role_in_battle");

// The first story node: section 101 (5 stamina), 10 wins a day, two
// stages; its elite 1012 needs it won, the hero 1013 needs 1012. Section
// 102 needs 101 won, chapter 2 needs chapter 1 passed, and so does the
// challenge chapter 21 of the same index; the activity chapter 11 opens at
// level 15.
constexpr int kFirstNode = 1011;
// The id of the card's record in the role's own list, not its card type; the table of refusals
// uses it to take the card out of the formation.
constexpr int kCaptainId = 1;

// role_rob and rob_tp are fixed at 0, so a type 1 launch built here carries rob type 0.
std::string params(int type, int target, int invited = 0) {
    return "{\"battle_type\":" + std::to_string(type) + ",\"battle_target\":" + std::to_string(target) +
           ",\"invide_account_id\":" + std::to_string(invited) + ",\"role_rob\":0,\"rob_tp\":0}";
}

// The node must be in the table: the lookup result is dereferenced without a test.
const Json::Value& nodeRow(const RoleEdit& edit, int node) {
    return *edit.tables().find("battle_copy_node", "id", node);
}

// A node log of `node` (section 101) with `count` wins at `when`.
void seedLog(RoleEdit& edit, int node, int count, int64_t when) {
    // The section is fixed at 101, so `node` has to belong to that section. `when` decides which
    // local day the wins count for.
    edit.state().nodeLogs.add(RoleRecords::record({{nodeLog::kId, edit.newId(keys::stored::kNodeLogs)},
                                                   {nodeLog::kAccount, static_cast<Json::Int64>(edit.account())},
                                                   {nodeLog::kSection, 101},
                                                   {nodeLog::kNode, node},
                                                   {nodeLog::kLastDate, static_cast<Json::Int64>(when)},
                                                   {nodeLog::kDayCount, count}}));
}

// Keeps the list's own order and drops the keys. Tests index the array by position and compare
// whole arrays, so order matters for equality too.
Json::Value recordsOf(const RecordList& list) {
    Json::Value records(Json::arrayValue);
    for (const auto& [id, record] : list.records()) records.append(record);
    return records;
}

// A logged-in new role on a local day's noon: level 1, 100 stamina, its
// captain (card 1) alone in the formation.
class LaunchRulesTest : public ServerThreadTest {
protected:
    void SetUp() override {
        // The clock is set before the role is created. At noon, a log dated an hour earlier still
        // falls on the same local day, which the daily limit case relies on.
        server.setNow(noon(server.now()));
        ASSERT_TRUE(server.newRole());
    }

    static int64_t dayStart(int64_t t) {
        const int64_t day = GameWorld::localDay(t);
        // Starts a day back, steps by minutes into the wanted day, then by seconds back to its
        // first second. For t at 12:00:30 the first loop stops at 00:00:30 and the second takes 30
        // steps to 00:00:00. Asking localDay each time avoids any arithmetic with zone offsets.
        int64_t start = t - 86400;
        while (GameWorld::localDay(start) != day) start += 60;
        while (GameWorld::localDay(start - 1) == day) --start;
        return start;
    }
    static int64_t noon(int64_t t) { return dayStart(t) + 12 * 3600; }
    // 36 hours after midnight is about noon of the next day, so a clock change of an hour cannot
    // move it out of that day before dayStart goes back to its midnight.
    static int64_t nextMidnight(int64_t t) { return dayStart(dayStart(t) + 36 * 3600); }

    // Everything the server keeps of the role, read straight from the store.
    Json::Value stored() {
        Json::Value all(Json::objectValue);
        // This edit only reads. The values are copied into `all`, so the result stays a snapshot
        // that later launches do not alter.
        server.seed([&](RoleEdit& edit) {
            const RoleState& role = edit.state();
            all["role"] = role.role.value();
            all["detail"] = role.detail.value();
            all["meta"] = role.meta.value();
            all["cards"] = recordsOf(role.cards);
            all["battles"] = recordsOf(role.battles);
            all["node logs"] = recordsOf(role.nodeLogs);
            all["section logs"] = recordsOf(role.sectionLogs);
            all["chapter logs"] = recordsOf(role.chapterLogs);
        });
        return all;
    }
    void closeBattle(int result) {
        // A failed ASSERT_TRUE leaves only the lambda; the test is marked failed but goes on after
        // closeBattle.
        server.seed([&](RoleEdit& edit) { ASSERT_TRUE(RunningBattle::close(edit.state(), result)); });
    }
    // 0 stands for no running battle.
    int inBattle() { return server.query(kInBattle)["battle_id"].asInt(); }

    RulesServer server;
};

TEST_F(LaunchRulesTest, ALaunchChargesAndOpensTheBattleTogether) {
    EXPECT_EQ(server.query(kInBattle), parsed(R"({"ret":0,"battle_id":0})"));
    const Json::Value before = stored();

    // Nothing sorts after "battle_id": no change set, though stamina went.
    EXPECT_EQ(server.action(kLaunch, params(2, kFirstNode)), parsed(R"({"ret":0,"battle_id":1})"));
    EXPECT_EQ(inBattle(), 1);
    // Field 5 is the stamina: 100 before, 95 after the 5 that section 101 costs.
    EXPECT_EQ(server.role()["5"], before["role"]["5"].asInt() - 5);

    server.restart();  // everything was saved with the reply
    // The restart drops the login, so the role has to log in again with its ticket before it can
    // be queried.
    server.login("player-1");
    EXPECT_EQ(inBattle(), 1);
    const Json::Value after = stored();
    EXPECT_EQ(after["role"]["5"], before["role"]["5"].asInt() - 5);
    EXPECT_EQ(after["meta"]["battle"], 1);
    ASSERT_EQ(after["battles"].size(), 1u);
    const Json::Value& row = after["battles"][0];
    const Json::Int64 account = before["role"]["1"].asInt64();
    EXPECT_EQ(row["0"], 1);
    EXPECT_EQ(row["1"], account);
    EXPECT_EQ(row["2"], battle::kInstance);
    EXPECT_EQ(row["3"], kFirstNode);
    // The seed is drawn by the server, so only its type can be checked here;
    // SeedsAreNeverDrawnTwice compares the values.
    EXPECT_TRUE(row["4"].isUInt64());
    EXPECT_EQ(row["5"], 2);  // node 1011's npc has two stages
    EXPECT_EQ(row["6"], 1);
    EXPECT_EQ(row["7"], battle::kRunning);
    // The node's day counts wins, noted with the outcome.
    EXPECT_TRUE(after["node logs"].empty());

    // A second launch, of any kind the server launches, waits for the end.
    const Json::Value running = stored();
    // In the refusal table below, type 1 with rob type 0 and type 6 before a run get other codes.
    // Getting 100023 for them here shows that the running battle is checked before those
    // conditions.
    for (int type : {2, 1, 6}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(server.action(kLaunch, params(type, kFirstNode)), parsed(R"({"ret":100023})"));
    }
    // Comparing the whole store also shows that no refused launch took stamina.
    EXPECT_EQ(stored(), running);

    closeBattle(battle::kWon);
    EXPECT_EQ(inBattle(), 0);
    const Json::Value closed = stored();
    EXPECT_EQ(closed["battles"][0]["7"], battle::kWon);
    EXPECT_EQ(closed["meta"]["battle"], 0);
    // The closed battle keeps its row and its id, so the next one gets 2.
    EXPECT_EQ(server.action(kLaunch, params(2, kFirstNode)), parsed(R"({"ret":0,"battle_id":2})"));
}

TEST_F(LaunchRulesTest, RefusedLaunchesChangeNothing) {
    using Setup = std::function<void(RoleEdit&)>;
    const int64_t now = server.now();
    const struct {
        const char* name;
        Setup setup;
        std::string params;
        int ret;
    } cases[] = {
        {"no battle type", nullptr, R"({"battle_target":1011,"invide_account_id":0})", kRetParamError},
        {"no target", nullptr, R"({"battle_type":2,"invide_account_id":0})", kRetParamError},
        {"a text type", nullptr, R"({"battle_type":"2","battle_target":1011,"invide_account_id":0})", kRetParamError},
        {"the world boss", nullptr, params(4, 1), kRetParamError},
        {"type 0", nullptr, params(0, kFirstNode), kRetParamError},
        {"type 7", nullptr, params(7, kFirstNode), kRetParamError},
        {"snatch of rob type 0", nullptr, params(1, 0), kRetParamError},
        {"a tower floor after the next", nullptr, params(3, 2), kRetConditions},
        {"arena outside the arena", nullptr, params(5, 0), kRetConditions},
        {"road to victory before a run", nullptr, params(6, 0), kRetConditions},
        {"an invited account that is no friend", nullptr, params(2, kFirstNode, 3), kRetConditions},
        {"no such node", nullptr, params(2, 9999), kRetNoSuchObject},
        {"the elite node first", nullptr, params(2, 1012), kRetConditions},
        {"the second section first", nullptr, params(2, 1021), kRetConditions},
        {"the hero node before the elite one is won",
         [](RoleEdit& e) { InstanceProgress::noteWin(e, nodeRow(e, 1011)); }, params(2, 1013), kRetConditions},
        {"chapter 2 before chapter 1 is passed",
         [](RoleEdit& e) {
             // Level 30 keeps a level requirement from being the cause. Node 1041 is left unwon,
             // and the test of opened chapters shows that winning it as well opens chapter 2.
             e.state().role.set(keys::role::kLevel, 30);
             for (int node : {1011, 1021, 1031}) InstanceProgress::noteWin(e, nodeRow(e, node));
         },
         params(2, 2011), kRetConditions},
        {"the challenge chapter before chapter 1 is passed", nullptr, params(2, 21011), kRetConditions},
        {"the activity chapter at level 14", [](RoleEdit& e) { e.state().role.set(keys::role::kLevel, 14); },
         params(2, 11011), kRetLevelShort},
        {"every win of the day used", [now](RoleEdit& e) { seedLog(e, kFirstNode, 10, now - 3600); },
         params(2, kFirstNode), kRetDailyLimit},
        {"no card in the formation",
         [](RoleEdit& e) { (*e.state().cards.modify(kCaptainId))[keys::card::kInTeam] = 0; }, params(2, kFirstNode),
         kRetConditions},
        {"too little stamina",
         [now](RoleEdit& e) {
             // One less than the 5 stamina that section 101 costs.
             e.state().role.set(keys::role::kStamina, 4);
             // With the last check set to the present, no time has passed for which stamina could
             // be restored before the launch.
             e.state().detail.set(keys::detail::kLastCheckStamina, static_cast<Json::Int64>(now));
         },
         params(2, kFirstNode), kRetStaminaShort},
        {"a battle running", [](RoleEdit& e) { RunningBattle::open(e, battle::kInstance, kFirstNode, 2); },
         params(2, kFirstNode), kRetInBattle},
        {"the world boss while a battle runs",
         [](RoleEdit& e) { RunningBattle::open(e, battle::kInstance, kFirstNode, 2); }, params(4, 1), kRetParamError},
    };
    int role = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plays its own role, so no setup reaches the next case. The names must differ
        // as well, because a taken name is refused.
        const std::string ticket = "refused-" + std::to_string(++role);
        ASSERT_TRUE(server.newRole(ticket, "Hero" + std::to_string(role)));
        // A nullptr setup makes an empty std::function, and calling one would throw.
        if (c.setup) server.seed(c.setup);
        // Taken after the setup, so that only changes made by the launch can show up as a
        // difference.
        const Json::Value before = stored();
        EXPECT_EQ(server.action(kLaunch, c.params), parsed("{\"ret\":" + std::to_string(c.ret) + "}"));
        EXPECT_EQ(stored(), before);
    }
}

// What opens with the chapter before, the level and the local day.
TEST_F(LaunchRulesTest, OpenedChaptersAndANewDayLaunch) {
    const int64_t midnight = nextMidnight(server.now());
    const struct {
        const char* name;
        std::function<void(RoleEdit&)> setup;
        int node;
    } cases[] = {
        {"chapter 2 once chapter 1 is passed, at any level",
         [](RoleEdit& e) {
             // Node 1041 is the one win more than in the refused case, and the level stays at 1.
             for (int node : {1011, 1021, 1031, 1041}) InstanceProgress::noteWin(e, nodeRow(e, node));
         },
         2011},
        {"the challenge chapter once chapter 1 is passed",
         [](RoleEdit& e) {
             for (int node : {1011, 1021, 1031, 1041}) InstanceProgress::noteWin(e, nodeRow(e, node));
         },
         21011},
        {"the activity chapter at level 15", [](RoleEdit& e) { e.state().role.set(keys::role::kLevel, 15); }, 11011},
        {"the elite node once the first is won", [](RoleEdit& e) { InstanceProgress::noteWin(e, nodeRow(e, 1011)); },
         1012},
        {"ten wins yesterday", [midnight](RoleEdit& e) { seedLog(e, kFirstNode, 10, midnight - 1); }, kFirstNode},
    };
    // The log dated midnight - 1 is a single second old at launch but belongs to the day before,
    // so its ten wins no longer count.
    server.setNow(midnight);
    int role = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++role;
        ASSERT_TRUE(server.newRole("opened-" + std::to_string(role), "Hero" + std::to_string(role)));
        server.seed(c.setup);
        const Json::Value before = stored();
        // Battle ids count per role: each new role starts at 1 although earlier roles have opened
        // battles.
        EXPECT_EQ(server.action(kLaunch, params(2, c.node)), parsed(R"({"ret":0,"battle_id":1})"));
        // Only the node logs are compared, since an accepted launch does change the stamina and
        // the battles. Yesterday's log stays as it was, too.
        EXPECT_EQ(stored()["node logs"], before["node logs"]);
    }
}

// Each battle's seed is a new draw of the role's stream, also across a
// restart of the server, and another role's stream is its own.
TEST_F(LaunchRulesTest, SeedsAreNeverDrawnTwice) {
    // The vector has the name of the namespace `seeds`. A name before :: is looked up only among
    // namespaces, types and templates, so seeds::ret below still finds the function.
    std::vector<Json::Value> seeds;
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(seeds::ret(server.action(kLaunch, params(2, kFirstNode))), kRetOk);
        // Without closing, the next launch would be refused because a battle is running.
        closeBattle(battle::kWon);  // restarts the server
        // Closed battles stay in the list, so row k is the battle of this round; field 4 holds its
        // seed.
        seeds.push_back(stored()["battles"][k]["4"]);
    }
    ASSERT_TRUE(server.newRole("player-2", "Other"));
    ASSERT_EQ(seeds::ret(server.action(kLaunch, params(2, kFirstNode))), kRetOk);
    // stored() now reads the second role, whose first battle is row 0.
    seeds.push_back(stored()["battles"][0]["4"]);
    // Compares each pair once: four seeds give six pairs.
    for (size_t a = 0; a < seeds.size(); ++a)
        for (size_t b = a + 1; b < seeds.size(); ++b) EXPECT_NE(seeds[a], seeds[b]) << a << " " << b;
}

}  // namespace
