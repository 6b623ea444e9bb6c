// Treasure snatching on the bundled server, over loopback on the server's
// manual clocks, with other roles as targets: who may be robbed of a rob
// type, a snatch won and lost, the enemies it makes and their revenge, and
// refusals that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/rules/launch/RivalTesting.h"
#include "server/rules/team/Regeneration.h"

using namespace gameserver;
using namespace rivaltesting;

namespace {

namespace role = keys::role;
namespace shown = keys::otherRole;

// Both query kinds are looked up from their protocol names while compiling, since a constexpr
// value cannot wait for the server to run.
constexpr int kTargets = kinds::query("query_rob_role");
constexpr int kEnemies = kinds::query("relation_enemy_list");
constexpr int kSnatch = keys::battle::kSnatch;

// The returned edit captures type and count by value, so it may run after this call has ended.
// Both join-time stock for targets and the player's own seed go through it.
RulesServerThread::Change chips(int type, int count) {
    return [=](RoleEdit& edit) { seeds::chips(edit, type, count); };
}

// The player acts through `server`, other roles through the OtherRole objects that join() returns.
// Chips are counted two ways to match: the player's from the stored role's JSON, a target's from
// its live state inside an edit.
class SnatchBattleTest : public RivalBattleFixture {
protected:
    // The names in a list reply, in reply order.
    static std::vector<std::string> names(const Json::Value& reply) {
        // A reply without a list gives an empty vector rather than an error, because iterating a
        // null Json value visits nothing. Where a refusal must be told from an empty list, compare
        // `ret` as well.
        std::vector<std::string> out;
        for (const Json::Value& element : reply[keys::reply::kList])
            out.push_back(element[keys::member::kOtherRole][shown::kName].asString());
        return out;
    }
    // Adds up the stacks of the type, so the total holds whether the chips sit in one record or in
    // several.
    static int chipCount(const Json::Value& storedRole, int type) {
        int count = 0;
        for (const Json::Value& stack : storedRole[keys::stored::kChips])
            if (stack[keys::stack::kType] == type) count += stack[keys::stack::kCount].asInt();
        return count;
    }
    // Borrows change() to read: the lambda modifies nothing and only adds to `count`. It captures
    // `count` by reference, so the edit has to be finished before change() returns.
    int chipsOf(OtherRole& other, int type) {
        int count = 0;
        change(other, [&count, type](RoleEdit& edit) {
            for (const auto& [id, stack] : edit.state().chips.records())
                if (stack[keys::stack::kType] == type) count += stack[keys::stack::kCount].asInt();
        });
        return count;
    }
    int activity() { return server.role()[role::kActivity].asInt(); }
};

// Rob type 3 goes with chip 603 and type 4 with 604. Twelve roles join, and the third gets 604
// instead, which leaves eleven holders of 603, one more than a reply lists.
TEST_F(SnatchBattleTest, TheTargetsOfARobTypeAreOtherRolesHoldingItsChip) {
    server.seed(chips(603, 1));  // the player's own chip does not list it
    std::vector<std::string> holders;
    for (int at = 1; at <= 12; ++at) {
        const std::string name = "Holder" + std::to_string(at);
        OtherRole& other = join(name);
        ASSERT_TRUE(change(other, chips(at == 3 ? 604 : 603, 2)));
        if (at != 3) holders.push_back(name);
    }
    // Joins after more than ten holders of 603, so the length limit alone would hide it from the
    // first query. The queries for types 4 and 6 have room to show it, and must not.
    join("Empty");
    const Json::Value reply = server.query(kTargets, R"({"id":3})");
    ASSERT_EQ(reply["ret"], kRetOk);
    // Drops the eleventh holder, Holder12. The comparison that follows is ordered, so it also pins
    // the list to the order of joining.
    holders.resize(10);  // the first ten
    EXPECT_EQ(names(reply), holders);
    const Json::Value first = reply[keys::reply::kList][0][keys::member::kOtherRole];
    EXPECT_EQ(first[shown::kRobType], 3);
    // The first entry is the first role joined, Holder1, whose id is widened to Json's 64-bit type
    // so that the two compare as integers.
    EXPECT_EQ(first[shown::kId], static_cast<Json::Int64>(others[0]->id()));
    ASSERT_EQ(first[shown::kCards].size(), 1u);  // the captain
    EXPECT_EQ(first[shown::kCards][0]["card"]["3"], 1);
    EXPECT_EQ(first[shown::kCards][0]["card"]["1"], kWeak);

    // Holder3, missing from the list above, is the one role with chip 604. No role was given 606,
    // so type 6 is a valid question with an empty answer, unlike the malformed ids that follow.
    EXPECT_EQ(names(server.query(kTargets, R"({"id":4})")), std::vector<std::string>{"Holder3"});
    EXPECT_TRUE(names(server.query(kTargets, R"({"id":6})")).empty());
    for (const char* bad : {R"({"id":0})", R"({"id":7})", R"({"id":"3"})", "{}", R"({"id":-1})"})
        EXPECT_EQ(server.query(kTargets, bad), parsed(R"({"ret":100022})")) << bad;
}

// Walks the first snatch step by step, launch, start, run, result, to check what each reply
// carries, then repeats it with fight(). The target starts with two chips, so three wins cover a
// chip left over, the last chip and none.
TEST_F(SnatchBattleTest, AWinTakesAChipAndMakesThePlayerTheTargetsEnemy) {
    OtherRole& target = join("Target");
    ASSERT_TRUE(change(target, chips(602, 2)));
    // Raises the player's captain above the target's, which was left at the default strength, so
    // that the battle is won.
    captain(kStrong);
    const int activityBefore = activity();

    const Json::Value launched = launch(launchParams(kSnatch, target.id(), 2, 2));
    ASSERT_EQ(launched["ret"], kRetOk);
    const int id = launched["battle_id"].asInt();
    // Compares the whole reply, so a launch that also sent a role change or any other member would
    // fail here.
    EXPECT_EQ(launched, parsed("{\"ret\":0,\"battle_id\":" + std::to_string(id) + "}"));
    const Json::Value started = server.action(kStart, battleId(id));
    ASSERT_EQ(started["ret"], kRetOk);
    // The cost of 6 activity is already in the role that the start's reply carries, before the
    // battle has been fought.
    EXPECT_EQ(started[keys::member::kRole][role::kActivity], activityBefore - 6);
    // A jump large enough for the battle to end, so that its result is waiting among the pushes.
    server.advanceBattle(1e6);
    Json::Value result;
    // Skips other pushes until the one with action type 2. If none comes, the queue ends in a null
    // value, `result` stays null and the assertion on `rst` stops the test.
    for (Json::Value push = server.nextPush(); !push.isNull(); push = server.nextPush())
        if (push["action_type"] == 2) {
            result = push["data"];
            break;
        }
    ASSERT_EQ(result["rst"], 1);
    EXPECT_EQ(result["ty"], kSnatch);
    EXPECT_EQ(result["dp_i_tp"], 602);
    EXPECT_EQ(result["dp_i_c"], 1);
    EXPECT_EQ(result["n"], "Target");
    // The chip comes in the result's change set.
    ASSERT_TRUE(result.isMember(keys::changes::kChips));
    // One of the target's two chips has moved: 602 now counts 1 on both sides.
    EXPECT_EQ(chipCount(stored(), 602), 1);
    EXPECT_EQ(chipsOf(target, 602), 1);
    // The enemy record belongs to the robbed role and names the robber. The player's own list
    // stays empty.
    EXPECT_EQ(names(target.query(kEnemies)), std::vector<std::string>{"Hero"});
    EXPECT_TRUE(names(server.query(kEnemies)).empty());

    // A second win takes the last chip; a third finds none and takes nothing.
    for (int expected : {0, 0}) {
        // The first pass takes the target from 1 chip to 0, the second is won against an empty
        // stock and leaves it at 0.
        const Json::Value again = fight(launchParams(kSnatch, target.id(), 2, 2));
        ASSERT_EQ(again["rst"], 1);
        EXPECT_EQ(chipsOf(target, 602), expected);
    }
    EXPECT_EQ(chipCount(stored(), 602), 2);
    // Three battles at 6 activity make 18, so the win that found no chip was paid for too.
    EXPECT_EQ(activity(), activityBefore - 18);
    EXPECT_EQ(names(target.query(kEnemies)), std::vector<std::string>{"Hero"});  // one record a role
}

// The strengths are the other way round here: the target is strong and the player's captain keeps
// its default.
TEST_F(SnatchBattleTest, ALossTakesNothingAndMakesNoEnemyButCostsTheActivity) {
    OtherRole& target = join("Target", kStrong);
    ASSERT_TRUE(change(target, chips(605, 1)));
    const int activityBefore = activity();
    const Json::Value result = fight(launchParams(kSnatch, target.id(), 5, 5));
    ASSERT_EQ(result["rst"], 0);
    // Type 0 in the result stands for no chip taken.
    EXPECT_EQ(result["dp_i_tp"], 0);
    EXPECT_EQ(chipsOf(target, 605), 1);
    EXPECT_EQ(chipCount(stored(), 605), 0);
    EXPECT_TRUE(names(target.query(kEnemies)).empty());
    EXPECT_EQ(activity(), activityBefore - 6);
}

// Other roles do the robbing first, so the enemy records land on the player, and the revenge then
// uses one of them.
TEST_F(SnatchBattleTest, EnemiesAreListedNewestFirstAndCanBeRobbedInRevenge) {
    server.seed(chips(601, 3));
    OtherRole& first = join("First", kStrong);
    OtherRole& second = join("Second", kStrong);
    // First robs twice with Second in between. Its second win renews the one record it has and
    // puts it back on top, which is why First precedes Second below.
    for (OtherRole* robber : {&first, &second, &first})
        ASSERT_EQ(fightAs(*robber, launchParams(kSnatch, me(), 1, 1))["ret"], kRetOk);
    EXPECT_EQ(names(server.query(kEnemies)), (std::vector<std::string>{"First", "Second"}));
    // The three chips are all gone: two to First for its two wins, one to Second.
    EXPECT_EQ(chipCount(stored(), 601), 0);
    EXPECT_EQ(chipsOf(first, 601), 2);

    // The revenge: role rob 0 against an enemy, rob type 1.
    captain(kStrong);
    // Second was joined strong enough to beat the player, so it is weakened before the revenge,
    // while the player is strengthened.
    ASSERT_TRUE(change(second, captainAt(kWeak)));
    const Json::Value result = fight(launchParams(kSnatch, second.id(), 0, 1));
    ASSERT_EQ(result["rst"], 1);
    EXPECT_EQ(result["dp_i_tp"], 601);
    EXPECT_EQ(chipsOf(second, 601), 0);
    EXPECT_EQ(chipCount(stored(), 601), 1);
    // A revenge that is won makes an enemy like any other snatch: the player now stands in
    // Second's list.
    EXPECT_EQ(names(second.query(kEnemies)), std::vector<std::string>{"Hero"});
    // A role that never robbed the player is no enemy of it.
    EXPECT_EQ(first.action(kLaunch, launchParams(kSnatch, second.id(), 0, 1).c_str()), parsed(R"({"ret":100027})"));
}

// A snatch costs 6, so 5 activity is one short, and exactly one regained point decides between
// refusal and battle.
TEST_F(SnatchBattleTest, ActivityThatCameBackWithTimePaysForASnatch) {
    OtherRole& target = join("Target");
    const int64_t now = server.now();
    // The last check time is set along with the activity. Regeneration counts from it, so an older
    // time could add points before the clock is moved.
    ASSERT_TRUE(server.thread().edit(tasktesting::kTicket, [now](RoleEdit& edit) {
        edit.state().role.set(role::kActivity, 5);
        edit.state().detail.set(keys::detail::kLastCheckActivity, static_cast<Json::Int64>(now));
    }));
    // One tick before a full period nothing has come back, so the refusal stands. At the full
    // period one point has, 5 + 1 = 6, and the snatch uses them up.
    server.setNow(now + Regeneration::kPeriod - 1);
    expectRefused(launchParams(kSnatch, target.id(), 4, 4), kRetActivityShort);
    server.setNow(now + Regeneration::kPeriod);
    const Json::Value result = fight(launchParams(kSnatch, target.id(), 4, 4));
    // Asks only for a result. The target has no chip of this type, and who wins does not matter to
    // the activity.
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(activity(), 0);
}

TEST_F(SnatchBattleTest, RefusedSnatchesChangeNothing) {
    OtherRole& target = join("Target");
    ASSERT_TRUE(change(target, chips(603, 2)));
    const int64_t now = server.now();
    // Leaves activity one short of the cost of 6, with the check time at the present so that no
    // point comes back meanwhile.
    const auto tired = [now](RoleEdit& edit) {
        edit.state().role.set(role::kActivity, 5);
        edit.state().detail.set(keys::detail::kLastCheckActivity, static_cast<Json::Int64>(now));
    };
    // Setups are not undone between rows. The rows below "too little activity" still run with 5
    // activity, yet expect other codes, so those refusals must come before the activity check.
    // Moving that row changes what the later ones prove.
    const Refusal cases[] = {
        {"the role itself", nullptr, "", kRetConditions},
        {"a negative id", nullptr, launchParams(kSnatch, -1, 3, 3), kRetNoSuchObject},
        {"no enemy for a revenge", nullptr, launchParams(kSnatch, target.id(), 0, 3), kRetConditions},
        {"too little activity", tired, launchParams(kSnatch, target.id(), 3, 3), kRetActivityShort},
        {"rob type 0", nullptr, launchParams(kSnatch, target.id(), 0, 0), kRetParamError},
        {"rob type 7", nullptr, launchParams(kSnatch, target.id(), 7, 7), kRetParamError},
        {"role rob not the rob type", nullptr, launchParams(kSnatch, target.id(), 2, 3), kRetParamError},
        {"no such role", nullptr, launchParams(kSnatch, 99999, 3, 3), kRetNoSuchObject},
        {"an invited friend", nullptr, launchParams(kSnatch, target.id(), 3, 3, target.id()), kRetParamError},
        {"no rob type", nullptr, R"({"battle_type":1,"battle_target":2,"invide_account_id":0,"role_rob":3})",
         kRetParamError},
        {"rob type as text", nullptr,
         R"({"battle_type":1,"battle_target":2,"invide_account_id":0,"role_rob":3,"rob_tp":"3"})", kRetParamError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setup) server.thread().edit(tasktesting::kTicket, c.setup);
        // The row for the role itself leaves its params empty, and the player's own id is filled
        // in here.
        const std::string params = c.params.empty() ? launchParams(kSnatch, me(), 3, 3) : c.params;
        // The target's enemy list and chips are compared around the refused launch, so a row
        // cannot pass by returning the right code after altering the target.
        const Json::Value targetBefore = target.query(kEnemies);
        expectRefused(params, c.ret);
        EXPECT_EQ(target.query(kEnemies), targetBefore);
        EXPECT_EQ(chipsOf(target, 603), 2);
    }
}

}  // namespace
