// The task chains on the bundled server: what counts for each chain, the
// awards a reached task gives and how its chain moves on, and the count of
// awards waiting, over loopback against the store.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "server/InstanceBattles.h"
#include "server/base/ServerCodes.h"
#include "server/rules/login/RoleSeed.h"
#include "server/rules/task/TaskProgress.h"
#include "server/rules/task/TaskTesting.h"

using namespace gameserver;
using namespace tasktesting;
namespace task = gameserver::keys::task;

namespace {

constexpr int kLevelToTop = kinds::action("upgrade_card_level_to_top");
constexpr int kStrengthen = kinds::action("equip_strengthen");
constexpr int kStrengthenToTop = kinds::action("equip_strengthen_to_top");
// The captain's card id as the role stores it, not a card type: it keys the stored cards and goes
// out as card_id.
constexpr int kCaptain = 1;
constexpr int kFirstNode = 1011;  // open to a new role; a level-80 captain wins it
constexpr int kHardNode = 3032;   // a level-1 captain loses its first stage

// Parameters of one number, such as {"card_id":1}. The name varies because the card action reads
// card_id and the equipment ones read id.
std::string idParam(const char* name, int id) { return "{\"" + std::string(name) + "\":" + std::to_string(id) + "}"; }

class TaskRulesTest : public TaskRulesFixture {
protected:
    // Writes the level straight into the stored role instead of playing level-up actions, so a
    // fight can be made a sure win or a sure loss. The card must already exist, since the pointer
    // is used unchecked.
    void captainLevel(int level) {
        server.seed([level](RoleEdit& e) { (*e.state().cards.modify(kCaptain))[keys::card::kLevel] = level; });
    }
    void open(int node) {
        server.seed([node](RoleEdit& e) { seeds::openNode(e, node); });
    }
    // Fights an instance node to its end; true when it was won.
    bool fight(int node) { return instances::fight(server, node)["rst"].asInt() == 1; }
};

// All cases share one role and run in order, each building on what the earlier ones left: the
// piece's level, the gold, the captain's level and the clock. Moving a case can change its
// numbers.
TEST_F(TaskRulesTest, EachChainCountsItsOwnProgress) {
    int piece = 0;
    // Filled in by reference while the seed runs. The strengthening cases read it later through
    // their own reference captures, so the seed has to come first.
    server.seed([&piece](RoleEdit& e) {
        e.state().role.set(keys::role::kLevel, 10);  // room for ten strengthening steps
        piece = seeds::piece(e, 101);
    });
    const struct Case {
        const char* name;
        TaskProgress::Type type;
        // Does the action; the chain's count it expects after it.
        std::function<int(int before)> act;
    } cases[] = {
        {"a level-up counts the card's new level", TaskProgress::kCardLevel,
         [&](int) {
             // The expected count is read back from the card after the action, so the test depends
             // on no table value for how far the experience reaches.
             EXPECT_EQ(seeds::ret(server.action(kLevelToTop, idParam("card_id", kCaptain))), kRetOk);
             return server.card(kCaptain)[keys::card::kLevel].asInt();
         }},
        {"a level-up counts the highest level owned, not the card's", TaskProgress::kCardLevel,
         [&](int) {
             server.seed([](RoleEdit& e) {
                 // A second card at 28 stands above anything the captain reaches with 5000
                 // experience. If the chain followed the card just levelled, the count would be
                 // the captain's lower level.
                 seeds::card(e, 10013, 28);
                 e.state().role.set(keys::role::kCardExp, 5000);
             });
             EXPECT_EQ(seeds::ret(server.action(kLevelToTop, idParam("card_id", kCaptain))), kRetOk);
             // Guards the premise: were the captain to reach 28 itself, the case could no longer
             // tell the highest level from the card's own.
             EXPECT_LT(server.card(kCaptain)[keys::card::kLevel].asInt(), 28);
             return 28;
         }},
        {"one strengthening step", TaskProgress::kStrengthening,
         [&](int before) {
             // This gold also pays for the next case, which seeds none of its own.
             server.seed([](RoleEdit& e) { e.state().role.set(keys::role::kGold, 50000); });
             EXPECT_EQ(seeds::ret(server.action(kStrengthen, idParam("id", piece))), kRetOk);
             return before + 1;
         }},
        {"strengthening to the top counts every step", TaskProgress::kStrengthening,
         [&](int before) {
             const Json::Value reply = server.action(kStrengthenToTop, idParam("id", piece));
             // The step before left the piece at 1, so reaching 10 takes nine more. The count goes
             // from 1 to 10, although only two actions were sent.
             EXPECT_EQ(reply["equip_l"], 10) << reply;
             return before + 9;
         }},
        {"an instance battle won", TaskProgress::kInstanceWins,
         [&](int before) {
             captainLevel(80);
             EXPECT_TRUE(fight(kFirstNode));
             return before + 1;
         }},
        {"an instance battle lost counts nothing", TaskProgress::kInstanceWins,
         [&](int before) {
             open(kHardNode);
             // Undoes the level 80 of the case before, with which the captain might not lose.
             captainLevel(1);
             EXPECT_FALSE(fight(kHardNode));
             return before;
         }},
        {"a login the next day: days altogether", TaskProgress::kLoginDays,
         [&](int before) {
             loginAt(noonAfter(server.now(), 1));
             return before + 1;
         }},
        {"a login the next day: days one after another", TaskProgress::kLoginStreak,
         [&](int before) {
             // The login of the case before already moved the streak too, from 1 to 2. That is
             // part of this case's starting count, so one more day makes 3.
             loginAt(noonAfter(server.now(), 1));
             return before + 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A chain the role has no record of reads as null, and its count as 0, so a first action
        // is expected to give 1.
        const int before = count(c.type);
        // Kept as its own statement because the action must happen before the count is read again;
        // as arguments of one check, the two could run in either order.
        const int expected = c.act(before);
        EXPECT_EQ(count(c.type), expected);
        EXPECT_EQ(chain(c.type)[task::kCurrent].asInt(),
                  GameTables::value(TaskChains::head(server.tables(), c.type), "id"))
            << "no award was taken: the chain stays at its head";
    }
}

TEST_F(TaskRulesTest, ANewRoleStartsItsCardLevelChainFromTheCardsItIsMadeWith) {
    EXPECT_EQ(count(TaskProgress::kCardLevel), 1);  // the captain alone
    RoleSeed seed;
    std::string error;
    ASSERT_TRUE(RoleSeed::read(R"({"cards": [{"type": 10013, "level": 12}]})", server.tables(), seed, error)) << error;
    // A second server beside the fixture's own. The fixture's helpers ask the first one, so the
    // queries below go to this one directly and use chainIn.
    RulesServer seeded(seed);
    ASSERT_TRUE(seeded.newRole());
    EXPECT_EQ(chainIn(seeded.query(kTaskList), TaskProgress::kCardLevel)[task::kCount], 12);
    // Level 12 also passes the 10 that the following task wants, yet the answer is 1: a chain
    // counts once, for its current task. The login chains are left out.
    EXPECT_EQ(seeded.query(kReachedCount)["completed_task_count"], 1) << "task 201 wants level 5";
}

TEST_F(TaskRulesTest, AReachedTaskGivesEveryAwardRowAndTheChainMovesOn) {
    // Five is exactly what the task wants, so this also checks that meeting the number is enough.
    seedChain(TaskProgress::kInstanceWins, 102, 5);  // 102 needs 5 wins: 2000 gold and an item 37
    const Json::Value before = stored();
    const Json::Value reply = claim(TaskProgress::kInstanceWins);
    ASSERT_EQ(seeds::ret(reply), kRetOk) << reply;
    const Json::Value& log = reply[keys::member::kTask];
    EXPECT_EQ(log[task::kType], 1);
    EXPECT_EQ(log[task::kCount], 5) << "the wins stay counted";
    EXPECT_EQ(log[task::kAwarded], 102);
    EXPECT_EQ(log[task::kCurrent], 103);
    EXPECT_EQ(chain(TaskProgress::kInstanceWins), log);
    const Json::Value after = stored();
    EXPECT_EQ(after["role"][keys::role::kGold].asInt(), before["role"][keys::role::kGold].asInt() + 2000);
    // The reply carries the new balance, not the 2000 gained.
    EXPECT_EQ(reply[keys::member::kRole][keys::role::kGold], after["role"][keys::role::kGold]);
    // Summed over stacks because a type may lie in more than one. The total of 1 also relies on a
    // new role holding none of this item.
    int items37 = 0;
    for (const Json::Value& stack : after["item"])
        if (stack[keys::stack::kType] == 37) items37 += stack[keys::stack::kCount].asInt();
    EXPECT_EQ(items37, 1);
    EXPECT_TRUE(reply.isMember(keys::changes::kItems));

    // 103 needs 10 wins: not reached, refused, nothing changes.
    EXPECT_EQ(seeds::ret(claim(TaskProgress::kInstanceWins)), kRetConditions);
    EXPECT_EQ(stored(), after);
}

TEST_F(TaskRulesTest, RefusedClaimsChangeNothing) {
    server.seed([](RoleEdit& e) {
        // Does what seedChain does, but inside the edit already open, so the three chains and the
        // full bag are set up in one seed.
        auto place = [&e](int type, int current, int count) {
            Json::Value& record = *TaskChains::modify(e, type);
            record[task::kCurrent] = current;
            record[task::kCount] = count;
        };
        place(TaskProgress::kStrengthening, 603, 9);  // needs 10
        place(TaskProgress::kDraws, 0, 99);           // finished
        place(TaskProgress::kLoginStreak, 407, 7);    // reached; gives a card
        e.state().detail.set(keys::detail::kMaxCards, static_cast<int>(e.state().cards.size()));  // the bag is full
    });
    const struct Case {
        const char* params;
        int ret;
    } cases[] = {
        {R"({})", kRetParamError},         {R"({"id":"6"})", kRetParamError},
        {R"({"id":6.5})", kRetParamError}, {R"({"id":99})", kRetParamError},  // no chain of that type
        {R"({"id":1})", kRetConditions},                                      // never counted: 0 of its head's 1
        {R"({"id":6})", kRetConditions},   {R"({"id":3})", kRetAwardTaken},
        {R"({"id":4})", kRetBagFull},  // its card would be lost
    };
    // Taken after the seeding, so the placed chains belong to the snapshot. As no refusal may
    // change it, one snapshot serves every case.
    const Json::Value before = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        const Json::Value reply = server.action(kTaskAward, c.params);
        EXPECT_EQ(seeds::ret(reply), c.ret);
        EXPECT_EQ(reply.getMemberNames().size(), 1u) << reply;
        EXPECT_EQ(stored(), before);
    }

    // With a free slot the same claim gives the card and every other award.
    server.seed([](RoleEdit& e) { e.state().detail.add(keys::detail::kMaxCards, 1); });
    const Json::Value reply = claim(TaskProgress::kLoginStreak);
    ASSERT_EQ(seeds::ret(reply), kRetOk) << reply;
    EXPECT_EQ(reply[keys::changes::kCards][keys::changes::kAdded].size(), 1u);
    // The snapshot from before the refusals still holds for the balances: since then only the card
    // limit was raised.
    EXPECT_EQ(reply[keys::member::kRole][keys::role::kRelationPoints],
              before["role"][keys::role::kRelationPoints].asInt() + 100);
    EXPECT_EQ(reply[keys::member::kRole][keys::role::kGold], before["role"][keys::role::kGold].asInt() + 7000);
}

// A next of 0 marks a finished chain. Day 30 of 10130 leads back to 10101 with count 0, while 105
// leads to 0 and keeps its 40 wins.
TEST_F(TaskRulesTest, ALoginChainStartsAgainAtItsHeadAfterItsLastTaskAndOthersFinish) {
    const struct Case {
        TaskProgress::Type type;
        int last, count;
        int next, countAfter;
    } cases[] = {
        {TaskProgress::kLoginDays, 10130, 30, 10101, 0},
        {TaskProgress::kLoginStreak, 407, 7, 401, 0},
        {TaskProgress::kInstanceWins, 105, 40, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        seedChain(c.type, c.last, c.count);
        const Json::Value reply = claim(c.type);
        ASSERT_EQ(seeds::ret(reply), kRetOk) << reply;
        const Json::Value& log = reply[keys::member::kTask];
        EXPECT_EQ(log[task::kAwarded], c.last);
        EXPECT_EQ(log[task::kCurrent], c.next);
        EXPECT_EQ(log[task::kCount], c.countAfter);
        EXPECT_EQ(chain(c.type), log);
        // Back at its head with count 0, a login chain has not reached its task, even though the
        // role logged in today. A finished chain answers that its award is taken.
        EXPECT_EQ(seeds::ret(claim(c.type)), c.next != 0 ? kRetConditions : kRetAwardTaken);
    }
}

TEST_F(TaskRulesTest, TheAwardsWaitingAreTheReachedChainsBesideTheLoginOnes) {
    auto waiting = [this] {
        const Json::Value reply = server.query(kReachedCount);
        EXPECT_EQ(reply.getMemberNames(), (std::vector<std::string>{"completed_task_count", "ret"}));
        return reply["completed_task_count"].asInt();
    };
    // A new role has reached the first task of both login chains.
    ASSERT_GE(count(TaskProgress::kLoginDays), 1);
    // Without these two checks the 0 below would prove little, since it could also mean that no
    // login task was reached.
    ASSERT_GE(count(TaskProgress::kLoginStreak), 1);
    EXPECT_EQ(waiting(), 0);
    const struct Step {
        const char* name;
        // A failed ASSERT inside a step leaves only that lambda; the loop goes on and still checks
        // the number waiting.
        std::function<void()> change;
        int waiting;
    } steps[] = {
        {"one instance win", [&] { seedChain(TaskProgress::kInstanceWins, 101, 1); }, 1},
        {"a card at level 5", [&] { seedChain(TaskProgress::kCardLevel, 201, 5); }, 2},
        {"strengthening short of its task", [&] { seedChain(TaskProgress::kStrengthening, 601, 0); }, 2},
        {"a finished chain", [&] { seedChain(TaskProgress::kDraws, 0, 99); }, 2},
        {"the instance award taken", [&] { ASSERT_EQ(seeds::ret(claim(TaskProgress::kInstanceWins)), kRetOk); }, 1},
        {"the card level award taken: 10 needed next",
         [&] { ASSERT_EQ(seeds::ret(claim(TaskProgress::kCardLevel)), kRetOk); }, 0},
    };
    // The steps add up on one role, giving 1, 2, 2, 2, 1, 0. Taking the award of 101 lowers the
    // number because one win falls short of the 5 that 102 wants.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(waiting(), step.waiting);
    }
}

TEST_F(TaskRulesTest, TheTaskListAnswersTheStoredChainsAndSurvivesARestart) {
    seedChain(TaskProgress::kInstanceWins, 102, 5);
    // Claiming first gives the chain an award taken and a moved task, so the restart has more than
    // a seeded count to bring back.
    ASSERT_EQ(seeds::ret(claim(TaskProgress::kInstanceWins)), kRetOk);
    const Json::Value list = server.query(kTaskList);
    EXPECT_EQ(list.getMemberNames(), (std::vector<std::string>{"list", "ret"}));
    // The two login chains, the card level one a new role starts with, and the instance one.
    ASSERT_EQ(list["list"].size(), 4u) << list;
    for (const Json::Value& element : list["list"]) {
        EXPECT_EQ(element.getMemberNames(), std::vector<std::string>{keys::member::kTask});
        EXPECT_EQ(element[keys::member::kTask].getMemberNames().size(), 6u);
    }
    const Json::Value waiting = server.query(kReachedCount);
    const Json::Value before = stored();

    server.restart();
    // The restart ends the session, so a login must come before the queries. The clock has not
    // moved, so this login counts no new day and the list can be compared whole.
    ASSERT_EQ(server.login(kTicket), 0);
    EXPECT_EQ(server.query(kTaskList), list);
    EXPECT_EQ(server.query(kReachedCount), waiting);
    EXPECT_EQ(stored(), before);
}

}  // namespace
