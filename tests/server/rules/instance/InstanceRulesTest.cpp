// The instances on the bundled server: the chapter, section and node logs
// a win writes, the daily count of wins, the star chest, the sweep and an
// invited friend's captain, over loopback against the store.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "server/InstanceBattles.h"
#include "server/JsonTesting.h"
#include "server/OtherRole.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/base/ServerCodes.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/launch/InstanceProgress.h"
#include "server/rules/social/SocialSupport.h"
#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {

// The strings are lookup keys resolved at compile time, so each has to match its entry in the kind
// table letter for letter, "chater" included.
constexpr int kChapterLogs = kinds::query("battle_copy_chater_log_list");
constexpr int kSectionLogs = kinds::query("battle_copy_section_log_list");
constexpr int kNodeLog = kinds::query("battle_copy_node_log_list");
constexpr int kInfo = kinds::query("battle_info");
constexpr int kStarChest = kinds::action("battle_copy_get_star_award");
constexpr int kSweep = kinds::action("battle_ten_count");

// Chapter 1: four sections of three difficulties; its chest (drop 70001)
// asks for 12 stars. Node 1011 (section 101, 5 stamina, 10 wins a day) has
// two stages of 400 gold, its npc gives 40 role and 120 card experience
// and one roll of drop 1011.
constexpr int kFirstNode = 1011;
// The card that SetUp raises to level 80, and the one expected first in the team when a friend is
// invited.
constexpr int kCaptainId = 1;
// The yields of one win: 800 gold is the two stages of 400 together. The sweep test multiplies
// these by its number of wins, so four wins cost 20 stamina and pay 3200 gold.
constexpr int kStageGold = 800, kRoleExp = 40, kCardExp = 120, kCost = 5;
// A node id is its section followed by a digit for the difficulty: 1013 is the third difficulty of
// section 101. The chest test leaves out 1043 to stay one star short.
constexpr int kChapterNodes[] = {1011, 1012, 1013, 1021, 1022, 1023, 1031, 1032, 1033, 1041, 1042, 1043};

// Writes the id as a JSON number, so idParam("id", 1) gives {"id":1}. The refusal tests spell out
// quoted ids by hand, because a text id is a parameter error.
std::string idParam(const char* name, int id) { return "{\"" + std::string(name) + "\":" + std::to_string(id) + "}"; }

// Everything the store keeps of a role.
Json::Value everything(const RoleState& role) {
    Json::Value all(Json::objectValue);
    all["role"] = role.role.value();
    all["detail"] = role.detail.value();
    all["meta"] = role.meta.value();
    // Goes by the role's own table of lists, each entry a name and a member pointer, so a list
    // added to that table is compared here without a change.
    for (const RoleState::Named& named : RoleState::lists()) {
        Json::Value& records = all[named.kind] = Json::Value(Json::arrayValue);
        for (const auto& [id, record] : (role.*named.list).records()) records.append(record);
    }
    return all;
}

// Notes wins straight in the progress, with no battle fought. The node has to exist in the table,
// since the row found is dereferenced unchecked.
void win(RoleEdit& e, int node, int wins = 1) {
    InstanceProgress::noteWin(e, *e.tables().find("battle_copy_node", "id", node), wins);
}

// A new role at a local day's noon with a level-80 captain, who wins the
// nodes of chapter 1.
class InstanceRulesTest : public ServerThreadTest {
protected:
    // Noon leaves twelve hours before the day changes, so daily counts cannot roll over in
    // mid-test. The clock is set before the role is made, so that the role starts at that time.
    void SetUp() override {
        server.setNow(noon(server.now()));
        ASSERT_TRUE(server.newRole());
        server.seed([](RoleEdit& e) { (*e.state().cards.modify(kCaptainId))[keys::card::kLevel] = 80; });
    }

    static int64_t noon(int64_t t) { return GameWorld::localDayStart(t) + 12 * 3600; }

    // A snapshot to compare before and after a request. The role is copied out inside the
    // callback, so nothing refers to the live state afterwards.
    Json::Value stored() {
        Json::Value all;
        server.peek([&all](const RoleState& role) { all = everything(role); });
        return all;
    }
    Json::Int64 account() { return server.role()[keys::role::kAccount].asInt64(); }
    // The role's stamina, with no time to come back in before `now`.
    void stamina(int value) {
        server.seed([value](RoleEdit& e) {
            e.state().role.set(keys::role::kStamina, value);
            e.state().detail.set(keys::detail::kLastCheckStamina, static_cast<Json::Int64>(e.world().now()));
        });
    }
    // The gold `drops` (drop_object ids) give.
    int dropGold(const Json::Value& drops) {
        // Drops of type 1 are gold and add their object_count; drops of other types add nothing.
        // Tests add this sum to the fixed stage gold, since a rolled drop may itself be gold.
        int gold = 0;
        for (const Json::Value& id : drops) {
            const Json::Value* row = server.tables().find("drop_object", "id", id.asInt());
            if (GameTables::value(row, "drop_type") == 1) gold += GameTables::value(row, "object_count");
        }
        return gold;
    }
    // Every drop of `drops` is a row of drop `drop`.
    void expectRowsOf(const Json::Value& drops, int drop) {
        // A non-fatal check, so one run reports each id that belongs to another drop.
        for (const Json::Value& id : drops)
            EXPECT_EQ(GameTables::value(server.tables().find("drop_object", "id", id.asInt()), "drop_id"), drop) << id;
    }
    // The count of the role's instance-win task chain.
    int instanceWins() {
        // Stays 0 when the role has no task of type 1. Callers compare two readings rather than
        // rely on the absolute count.
        int count = 0;
        server.peek([&count](const RoleState& role) {
            for (const auto& [id, log] : role.tasks.records())
                if (log[keys::task::kType].asInt() == 1) count = log[keys::task::kCount].asInt();
        });
        return count;
    }
    // The refusal `ret` of `request`, leaving the store as it was.
    void expectRefused(const std::function<Json::Value()>& request, int ret) {
        // The request comes as a function so that the snapshot is taken before it is sent. The
        // reply has to be the bare ret object: an extra member fails the test just as a changed
        // record does.
        const Json::Value before = stored();
        EXPECT_EQ(request(), parsed("{\"ret\":" + std::to_string(ret) + "}"));
        EXPECT_EQ(stored(), before);
    }

    // Another new role, logged in.
    bool freshRole(const std::string& ticket) {
        // The counter keeps ticket and name unique for each table case, as in "stars-1" with
        // "Hero1". These roles do not get the level-80 captain of SetUp, so their tests note wins
        // or sweep instead of fighting.
        ++roles_;
        return server.newRole(ticket + std::to_string(roles_), "Hero" + std::to_string(roles_));
    }

    RulesServer server;
    int roles_ = 0;
};

TEST_F(InstanceRulesTest, AWinOfTheFirstNodeWritesTheThreeLogs) {
    EXPECT_EQ(server.query(kChapterLogs), parsed(R"({"ret":0,"list":[]})"));
    EXPECT_EQ(server.query(kSectionLogs, idParam("id", 1)), parsed(R"({"ret":0,"list":[]})"));
    const std::string node = R"({"id":1,"id2":101,"id3":1011})";
    // A node without a log answers with ret alone, where the two list queries answer with an empty
    // list.
    EXPECT_EQ(server.query(kNodeLog, node), parsed(R"({"ret":0})"));

    const Json::Value before = server.role();
    const Json::Value result = instances::fight(server, kFirstNode);
    ASSERT_EQ(result["rst"], 1) << result;
    const Json::Value after = server.role();
    EXPECT_EQ(after[keys::role::kStamina].asInt(), before[keys::role::kStamina].asInt() - kCost);
    EXPECT_EQ(result["g"], kStageGold);
    ASSERT_EQ(result["d_o_l"].size(), 1u);
    // The win reports its drop inside an object, while the helpers take an array of ids, so the
    // single id is wrapped.
    Json::Value drops(Json::arrayValue);
    drops.append(result["d_o_l"][0]["drp"]);
    expectRowsOf(drops, 1011);
    EXPECT_EQ(after[keys::role::kGold].asInt() - before[keys::role::kGold].asInt(), kStageGold + dropGold(drops));

    const std::string acc = std::to_string(account());
    // Field "3" holds the stars, "4" whether the chapter is passed and "5" whether its chest was
    // taken. After one win of the first section only the star count has moved.
    EXPECT_EQ(server.query(kChapterLogs), parsed(R"({"ret":0,"list":[{"game_battle_copy_chapter_log":{"0":1,"1":)" +
                                                 acc + R"(,"2":1,"3":1,"4":0,"5":0}}]})"));
    EXPECT_EQ(server.query(kSectionLogs, idParam("id", 1)),
              parsed(R"({"ret":0,"list":[{"game_battle_copy_section_log":{"0":1,"1":)" + acc +
                     R"(,"2":1,"3":101,"4":1}}]})"));
    // The section query filters by chapter, so the win in chapter 1 must not show up under chapter
    // 2.
    EXPECT_EQ(server.query(kSectionLogs, idParam("id", 2)), parsed(R"({"ret":0,"list":[]})"));
    // Field "4" is the time of the win and "5" the wins of that day. The time is compared exactly,
    // so the clock has to stand still between the win and this query.
    EXPECT_EQ(server.query(kNodeLog, node),
              parsed(R"({"ret":0,"game_battle_copy_node_log":{"0":1,"1":)" + acc + R"(,"2":101,"3":1011,"4":)" +
                     std::to_string(server.now()) + R"(,"5":1}})"));
    // The client opens the next section and difficulty from these logs.
    EXPECT_EQ(seeds::ret(server.action(instances::kLaunch, instances::launchParams(1012))), kRetOk);
}

// The elite node of chapter 3's last section, where a level-1 captain
// loses its first stage.
TEST_F(InstanceRulesTest, ALostBattlePaysItsStaminaAndWritesNoLog) {
    constexpr int kHardNode = 3032;
    // The node is opened by seeding, because the role has won nothing that leads to it. Level 1
    // undoes the level 80 of SetUp, which is there to win.
    server.seed([](RoleEdit& e) {
        seeds::openNode(e, kHardNode);
        (*e.state().cards.modify(kCaptainId))[keys::card::kLevel] = 1;
    });
    // Taken after the seeding and compared with itself later, so whatever opening the node wrote
    // does not matter, only that the defeat adds nothing.
    const Json::Value logs = server.query(kSectionLogs, idParam("id", 3));
    const Json::Value before = server.role();
    ASSERT_EQ(instances::fight(server, kHardNode)["rst"], 0);
    // This node costs 7 stamina, and the loss does not give it back.
    EXPECT_EQ(server.role()[keys::role::kStamina].asInt(), before[keys::role::kStamina].asInt() - 7);
    EXPECT_EQ(server.query(kNodeLog, idParam("id3", kHardNode)), parsed(R"({"ret":0})"));
    EXPECT_EQ(server.query(kSectionLogs, idParam("id", 3)), logs);
}

TEST_F(InstanceRulesTest, StarsAddUpOverTheSectionsAndTheLastSectionPassesTheChapter) {
    // Each different node won is worth one star: three nodes give 3 whether they lie in one
    // section or in three, 1011 twice gives 1, and all twelve give 12. Passing does not depend on
    // the stars: winning 1041, the easiest node of the last section, is enough at 4 stars.
    const struct {
        const char* name;
        std::vector<int> won;
        int stars, passed;
    } cases[] = {
        {"one node each of three sections", {1011, 1021, 1031}, 3, 0},
        {"the hard node of a section counts three", {1011, 1012, 1013}, 3, 0},
        {"a node won again adds nothing", {1011, 1011}, 1, 0},
        {"the last section passes the chapter", {1011, 1021, 1031, 1041}, 4, 1},
        {"every node", {std::begin(kChapterNodes), std::end(kChapterNodes)}, 12, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new role for each case, or the stars of the case before would be counted in.
        ASSERT_TRUE(freshRole("stars-"));
        server.seed([&c](RoleEdit& e) {
            for (int node : c.won) win(e, node);
        });
        const Json::Value logs = server.query(kChapterLogs)["list"];
        // However many nodes were won, the chapter keeps a single log.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0]["game_battle_copy_chapter_log"]["3"], c.stars);
        EXPECT_EQ(logs[0]["game_battle_copy_chapter_log"]["4"], c.passed);
    }
}

TEST_F(InstanceRulesTest, TheEleventhWinOfADayIsRefusedUntilLocalMidnight) {
    // Nine noted wins and one fought make ten, which shows that the tenth is still allowed and
    // only the next is refused.
    server.seed([](RoleEdit& e) { win(e, kFirstNode, 9); });
    // The tenth win, fought.
    ASSERT_EQ(instances::fight(server, kFirstNode)["rst"], 1);
    const std::string node = R"({"id":1,"id2":101,"id3":1011})";
    EXPECT_EQ(server.query(kNodeLog, node)["game_battle_copy_node_log"]["5"], 10);
    expectRefused([this] { return server.action(instances::kLaunch, instances::launchParams(kFirstNode)); },
                  kRetDailyLimit);
    // The sweep shares the daily count with fought battles, so it is refused as well.
    expectRefused([this] { return server.action(kSweep, idParam("id", kFirstNode)); }, kRetDailyLimit);

    // Exactly the first second of the next local day, the earliest moment at which the node must
    // open again.
    server.setNow(GameWorld::localDayStart(server.now()) + 86400);
    ASSERT_EQ(instances::fight(server, kFirstNode)["rst"], 1);
    const Json::Value log = server.query(kNodeLog, node)["game_battle_copy_node_log"];
    // The count starts over at 1 rather than going on to 11.
    EXPECT_EQ(log["5"], 1);
    EXPECT_EQ(log["4"], static_cast<Json::Int64>(server.now()));
}

TEST_F(InstanceRulesTest, TheStarChestOpensAtItsStarsOnce) {
    const auto chest = [this](const std::string& params) { return server.action(kStarChest, params); };
    expectRefused([&] { return chest(idParam("id", 1)); }, kRetConditions);  // no star yet
    // Eleven of the twelve nodes give 11 stars, one below what the chest asks for.
    server.seed([](RoleEdit& e) {
        for (int node : kChapterNodes)
            if (node != 1043) win(e, node);
    });
    ASSERT_EQ(server.query(kChapterLogs)["list"][0]["game_battle_copy_chapter_log"]["3"], 11);
    // A chapter without a chest gets the same code as a chapter that does not exist. A missing or
    // text id is refused as a parameter error.
    const struct {
        const char* name;
        std::string params;
        int ret;
    } refusals[] = {
        {"11 stars", idParam("id", 1), kRetConditions},
        {"a chapter without a chest", idParam("id", 11), kRetNoSuchObject},
        {"no such chapter", idParam("id", 9999), kRetNoSuchObject},
        {"no chapter", "{}", kRetParamError},
        {"a text chapter", R"({"id":"1"})", kRetParamError},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        expectRefused([&] { return chest(c.params); }, c.ret);
    }

    server.seed([](RoleEdit& e) { win(e, 1043); });
    const Json::Value before = server.role();
    const Json::Value reply = chest(idParam("id", 1));
    ASSERT_EQ(seeds::ret(reply), kRetOk) << reply;
    ASSERT_EQ(reply["drops"].size(), 1u);
    expectRowsOf(reply["drops"], 70001);
    const Json::Value* row = server.tables().find("drop_object", "id", reply["drops"][0].asInt());
    // The chest pays one row of drop 70001, and which one is not fixed, so the check follows the
    // type drawn: gold shows in the role's balance, a card in the reply's added cards, anything
    // else in its item list.
    switch (GameTables::value(row, "drop_type")) {
        case 1:
            EXPECT_EQ(server.role()[keys::role::kGold].asInt() - before[keys::role::kGold].asInt(),
                      GameTables::value(row, "object_count"));
            break;
        case 20: EXPECT_EQ(reply["list_card"]["_add"].size(), 1u); break;
        default: EXPECT_TRUE(reply.isMember("list_item")) << reply; break;
    }
    EXPECT_EQ(server.query(kChapterLogs)["list"][0]["game_battle_copy_chapter_log"]["5"], 1);
    // The stars still suffice, so it is the taken mark in field "5" that refuses the second
    // opening.
    expectRefused([&] { return chest(idParam("id", 1)); }, kRetAwardTaken);
}

TEST_F(InstanceRulesTest, ASweepWinsAsOftenAsStaminaAndTheDayAllow) {
    // The wins are the least of ten, the stamina divided by 5 and the wins left today. In the
    // first case 22 stamina pays for four with 2 left over; in the second 100 would pay for
    // twenty, but 8 of the day's ten are used.
    const struct {
        const char* name;
        int winsToday;  // besides one win yesterday
        int stamina;
        int wins;
    } cases[] = {
        {"stamina for four", 1, 4 * kCost + 2, 4},
        {"two wins left today", 8, 100, 2},
        {"ten at most", 0, 100, 10},
    };
    // Kept outside the loop because each case moves the clock back a day and then returns to this
    // time.
    const int64_t today = server.now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(freshRole("sweep-"));
        // A node has to be won once before it can be swept. Winning it yesterday meets that
        // without using up today's count, and the case with no win today shows that yesterday's
        // win is not counted against the limit.
        server.setNow(today - 86400);
        server.seed([](RoleEdit& e) {
            e.state().role.set(keys::role::kLevel, 10);  // no level-up in ten wins
            win(e, kFirstNode);
        });
        server.setNow(today);
        if (c.winsToday > 0) server.seed([&c](RoleEdit& e) { win(e, kFirstNode, c.winsToday); });
        // Set after the clock is back at today; stamped yesterday, the role would be owed a day of
        // recovered stamina.
        stamina(c.stamina);
        const Json::Value before = server.role();
        // Read after the seeded wins, so that only those of the sweep are in the difference.
        const int tasks = instanceWins();

        const Json::Value reply = server.action(kSweep, idParam("id", kFirstNode));
        ASSERT_EQ(seeds::ret(reply), kRetOk) << reply;
        EXPECT_EQ(reply["g"], c.wins * kStageGold);
        EXPECT_EQ(reply["r_ex"], c.wins * kRoleExp);
        EXPECT_EQ(reply["c_ex"], c.wins * kCardExp);
        ASSERT_EQ(reply["drops"].size(), static_cast<unsigned>(c.wins));
        expectRowsOf(reply["drops"], 1011);
        const Json::Value after = server.role();
        EXPECT_EQ(after[keys::role::kLevel], 10);
        EXPECT_EQ(after[keys::role::kStamina].asInt(), c.stamina - c.wins * kCost);
        EXPECT_EQ(after[keys::role::kGold].asInt() - before[keys::role::kGold].asInt(),
                  c.wins * kStageGold + dropGold(reply["drops"]));
        EXPECT_EQ(after[keys::role::kExp].asInt() - before[keys::role::kExp].asInt(), c.wins * kRoleExp);
        // Each counts like a fought win.
        EXPECT_EQ(server.query(kNodeLog, idParam("id3", kFirstNode))["game_battle_copy_node_log"]["5"],
                  c.winsToday + c.wins);
        EXPECT_EQ(instanceWins() - tasks, c.wins);
    }
}

TEST_F(InstanceRulesTest, RefusedSweepsChangeNothing) {
    // Cases that are not about stamina get 100 of it, so it cannot be the cause of the refusal.
    // The last case breaks two rules at once and fixes their order: the daily limit is reported
    // before the missing stamina.
    const struct {
        const char* name;
        std::function<void(RoleEdit&)> setup;
        int stamina;
        std::string params;
        int ret;
    } cases[] = {
        {"no node", nullptr, 100, "{}", kRetParamError},
        {"a text node", nullptr, 100, R"({"id":"1011"})", kRetParamError},
        {"no such node", nullptr, 100, idParam("id", 9999), kRetNoSuchObject},
        {"a node never won", nullptr, 100, idParam("id", kFirstNode), kRetConditions},
        {"a difficulty above the one won", [](RoleEdit& e) { win(e, kFirstNode); }, 100, idParam("id", 1012),
         kRetConditions},
        {"stamina for none", [](RoleEdit& e) { win(e, kFirstNode); }, kCost - 1, idParam("id", kFirstNode),
         kRetStaminaShort},
        {"the day's wins used, and no stamina", [](RoleEdit& e) { win(e, kFirstNode, 10); }, 0,
         idParam("id", kFirstNode), kRetDailyLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(freshRole("refused-"));
        // A case with nullptr holds an empty function, which tests false and must not be called.
        if (c.setup) server.seed(c.setup);
        stamina(c.stamina);
        expectRefused([&] { return server.action(kSweep, c.params); }, c.ret);
    }
}

TEST_F(InstanceRulesTest, LogQueriesWithBadParamsAreRefused) {
    // A node is asked for by id3: chapter and section alone do not do, though other tests send id3
    // alone and get an answer. A value of the wrong type, text or array, is refused like a missing
    // one.
    const struct {
        int kind;
        const char* params;
    } cases[] = {
        {kSectionLogs, "{}"},
        {kSectionLogs, R"({"id":"1"})"},
        {kNodeLog, R"({"id":1,"id2":101})"},
        {kNodeLog, R"({"id3":[1011]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(server.query(c.kind, c.params), parsed(R"({"ret":100022})"));
    }
}

TEST_F(InstanceRulesTest, AnInvitedFriendsCaptainFightsOnThePlayersSide) {
    OtherRole ann(server.thread(), "ann-ticket", "Ann");
    ASSERT_TRUE(ann.ok());
    const int64_t annId = ann.id();
    int annCaptainType = 0;
    server.seed([annId, &annCaptainType](RoleEdit& e) {
        // Friendship is written on both roles, each with the other's account.
        SocialSupport::addFriend(e.state(), e.account(), annId);
        RoleState* other = e.other(annId);
        // A failed assertion here leaves only the lambda, not the test. The captain type then
        // stays 0, and the check after the seeding ends the test.
        ASSERT_NE(other, nullptr);
        SocialSupport::addFriend(*other, annId, e.account());
        for (const auto& [id, card] : other->cards.records()) {
            // The friend's captain is found by its place in the team. Level 33 differs from the
            // player's 80, so the team shown later tells whose card it is.
            if (card[keys::card::kInTeam].asInt() != keys::card::kCaptain) continue;
            (*other->cards.modify(id))[keys::card::kLevel] = 33;
            annCaptainType = card[keys::card::kType].asInt();
        }
    });
    ASSERT_NE(annCaptainType, 0);

    // Naming the friend's account in the launch is what invites her captain.
    const Json::Value launched = server.action(instances::kLaunch, instances::launchParams(kFirstNode, annId));
    ASSERT_EQ(seeds::ret(launched), kRetOk) << launched;
    const int battle = launched["battle_id"].asInt();
    const Json::Value body = server.query(kInfo, idParam("battle_id", battle))["b_f_d"];
    // The player's own captain stands at position 0 and the friend's at 1. The friend's is
    // recognised by type and level rather than by card id.
    const Json::Value& team = body["ar"]["s_c"][0];
    ASSERT_EQ(team.size(), 2u) << body;
    EXPECT_EQ(team[0]["i"], kCaptainId);
    EXPECT_EQ(team[0]["po"], 0);
    EXPECT_EQ(team[1]["tp"], annCaptainType);
    EXPECT_EQ(team[1]["lv"], 33);
    EXPECT_EQ(team[1]["po"], 1);
    EXPECT_EQ(instances::playToEnd(server, battle)["rst"], 1);
    // A win with a friend's help still earns the player the star.
    EXPECT_EQ(server.query(kChapterLogs)["list"][0]["game_battle_copy_chapter_log"]["3"], 1);
}

}  // namespace
