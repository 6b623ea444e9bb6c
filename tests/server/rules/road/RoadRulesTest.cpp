// The road to victory on the bundled server, over loopback on the server's
// manual clock, with other roles as opponents: the run and its opponent,
// the award of the stages reached and the daily reset.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "server/OtherRole.h"
#include "server/RoleSeeds.h"
#include "server/base/ServerCodes.h"
#include "server/rules/road/RoadRun.h"
#include "server/rules/task/TaskTesting.h"

using namespace gameserver;
using namespace tasktesting;

namespace {

namespace run = keys::roadRun;

// Sends the info query, the award and the reset to a server and checks the replies and the run
// they leave. No stage is fought here: tests write the stage numbers straight into the role's
// stored state, send a request and read the run back with runNow(). Opponents are other roles
// created on the same server, and the run picks one up when it is read while such a role exists.
// Refusals are checked by comparing stored() before and after the request.
constexpr int kInfo = kinds::query("road_to_victory_info");
constexpr int kReset = kinds::action("road_to_victory_reset");
constexpr int kAward = kinds::action("road_to_victory_award");

// Puts the role's run at stage `top` with stage `awarded` awarded.
RulesServerThread::Change stages(int top, int awarded) {
    // Captures by value because the change runs after this function has returned, when its
    // parameters are gone.
    return [=](RoleEdit& edit) {
        // A test may apply this before its first info query, as the award test does, so the run
        // has to be marked as started here.
        edit.state().meta.set(keys::meta::kRoadStarted, 1);
        RoadRun::set(edit.state().meta, run::kTop, top);
        // A top above the awarded stage means that an award is waiting: 4 and 1 can be collected,
        // 3 and 3 are refused.
        RoadRun::set(edit.state().meta, run::kAwarded, awarded);
    };
}

class RoadRulesTest : public TaskRulesFixture {
protected:
    // Reading is not neutral: it can draw an opponent if the run has none yet. The check inside is
    // an EXPECT because GoogleTest's ASSERT macros need a function returning void.
    Json::Value runNow() {
        const Json::Value reply = server.query(kInfo);
        EXPECT_EQ(reply["ret"], kRetOk);
        return reply[keys::member::kRoadRun];
    }
    // The ticket is built from the name, so a test can edit the role later, as with
    // "ticket-Rival". Names must differ within a test, because a taken name leaves the role not
    // ok.
    std::unique_ptr<OtherRole> join(const std::string& name) {
        auto other = std::make_unique<OtherRole>(server.thread(), "ticket-" + name, name);
        EXPECT_TRUE(other->ok());
        return other;
    }
    int64_t me() { return server.role()[keys::role::kAccount].asInt64(); }
};

TEST_F(RoadRulesTest, AFirstRunWithoutOtherRolesHasNoOpponentUntilOneComes) {
    Json::Value first = runNow();
    Json::Value fresh = parsed(R"({"2":0,"3":0,"4":0,"5":0,"6":"","7":0,"8":0,"9":0,"10":0,"11":0,"12":0,
        "13":0,"14":0,"15":0,"16":0,"17":0,"18":0,"19":150000})");
    // The cast picks one exact integer type, as int64_t may otherwise match several Json::Value
    // constructors equally well.
    fresh[run::kId] = static_cast<Json::Int64>(me());
    fresh[run::kAccount] = static_cast<Json::Int64>(me());
    // Compares the whole object, so a member too many or too few fails as well.
    EXPECT_EQ(first, fresh);

    // Six team cards out of position order: the first five by position
    // stand for the opponent.
    auto rival = join("Rival");
    const int types[] = {10013, 10023, 10033};
    ASSERT_TRUE(server.thread().edit("ticket-Rival", [&types](RoleEdit& edit) {
        std::vector<int> seats;
        for (const auto& [id, slot] : edit.state().team.records()) seats.push_back(id);
        // The ids are collected first because removing a seat while walking the records would
        // change what is being walked.
        for (int id : seats) edit.state().team.remove(id);
        // Place 5 is seated first, so a draw that followed the order of seating would wrongly
        // include it. The level shows the place: place 4 gets type 10023 at level 14.
        for (int place : {5, 2, 4, 0, 3, 1}) {
            const int type = types[place % 3];
            seeds::seat(edit, seeds::card(edit, type, 10 + place, keys::card::kMember), type, place);
        }
    }));
    // The first read found nobody and did not settle the matter; this one draws the role that has
    // joined since.
    const Json::Value drawn = runNow();
    EXPECT_EQ(drawn[run::kRivalAccount], static_cast<Json::Int64>(rival->id()));
    EXPECT_EQ(drawn[run::kRivalName], "Rival");
    EXPECT_EQ(drawn[run::kRivalLevel], rival->role()[keys::role::kLevel]);
    for (int place = 0; place < 5; ++place) {
        SCOPED_TRACE(place);
        EXPECT_EQ(drawn[run::kCardTypes[place]], types[place % 3]);
        EXPECT_EQ(drawn[run::kCardLevels[place]], 10 + place);
    }
    EXPECT_EQ(drawn[run::kLife], RoadRun::kLife);

    // The opponent stays until the run moves on, a restart included.
    server.restart();
    ASSERT_EQ(server.login(kTicket), 0);
    EXPECT_EQ(runNow(), drawn);
}

TEST_F(RoadRulesTest, OpponentsAreDrawnAmongTheOtherRolesOnly) {
    auto second = join("Second");
    auto third = join("Third");
    std::set<int64_t> drawn;
    const int64_t day = server.now();
    // Only one reset a day is allowed, so the clock moves on a day for each new draw. The first
    // day needs no reset because its query makes the first draw.
    for (int days = 0; days < 12; ++days) {
        server.setNow(noonAfter(day, days));
        if (days > 0) {
            ASSERT_EQ(server.action(kReset)["ret"], kRetOk);
        }
        drawn.insert(runNow()[run::kRivalAccount].asInt64());
    }
    // The sets must be equal: the player's own id would be one too many, and a role that was never
    // drawn would be missing.
    EXPECT_EQ(drawn, (std::set<int64_t>{second->id(), third->id()}));
}

TEST_F(RoadRulesTest, TheAwardPaysTheStagesReachedOnce) {
    auto rival = join("Rival");
    server.seed(stages(4, 1));
    const Json::Value before = server.role();
    const int level = before[keys::role::kLevel].asInt();

    const Json::Value reply = server.action(kAward);
    ASSERT_EQ(reply["ret"], kRetOk);
    EXPECT_EQ(reply[keys::reply::kDrops], Json::Value(Json::arrayValue));
    // The pay follows the top stage, 4, and not the three stages still unpaid. A role of level 5
    // would get 4 * 30000 + 5 * 1000 = 125000 gold and 4 * 100 + 5 * 10 = 450 stone.
    const int gold = 4 * 30000 + level * 1000;
    const int stone = 4 * 100 + level * 10;
    EXPECT_EQ(reply[keys::member::kRole][keys::role::kGold], before[keys::role::kGold].asInt() + gold);
    EXPECT_EQ(reply[keys::member::kRole][keys::role::kStone], before[keys::role::kStone].asInt() + stone);
    const Json::Value after = runNow();
    // The awarded stage moves from 1 straight to the top, which is why the second request below
    // finds nothing to pay.
    EXPECT_EQ(after[run::kAwarded], 4);
    EXPECT_EQ(after[run::kTop], 4);

    const Json::Value kept = stored();
    EXPECT_EQ(server.action(kAward), parsed(R"({"ret":100026})"));
    EXPECT_EQ(stored(), kept);
}

TEST_F(RoadRulesTest, OneResetALocalDayStartingTheRunAgain) {
    auto rival = join("Rival");
    server.seed([](RoleEdit& edit) {
        // All six stages count as awarded, since a reset is refused while an award is waiting. The
        // low life set next makes the refill visible.
        stages(6, 6)(edit);
        RoadRun::set(edit.state().meta, run::kLife, 4000);
    });
    const int64_t day = server.now();

    ASSERT_EQ(server.action(kReset)["ret"], kRetOk);
    Json::Value after = runNow();
    EXPECT_EQ(after[run::kTop], 0);
    EXPECT_EQ(after[run::kAwarded], 0);
    EXPECT_EQ(after[run::kLife], RoadRun::kLife);
    EXPECT_EQ(after[run::kDayResets], 1);
    EXPECT_EQ(after[run::kLastResetDate], day);
    EXPECT_EQ(after[run::kRivalAccount], static_cast<Json::Int64>(rival->id()));

    // One step before local midnight still belongs to the day of the first reset.
    server.setNow(nextMidnight(day) - 1);
    const Json::Value kept = stored();
    EXPECT_EQ(server.action(kReset), parsed(R"({"ret":100009})"));
    EXPECT_EQ(stored(), kept);

    server.setNow(nextMidnight(day));
    // The count is already back to 0 on the new day, before any reset has been made.
    EXPECT_EQ(runNow()[run::kDayResets], 0);
    ASSERT_EQ(server.action(kReset)["ret"], kRetOk);
    EXPECT_EQ(runNow()[run::kDayResets], 1);
}

// Refusals answer the bare code and leave the store as it was, whatever
// the request carries.
TEST_F(RoadRulesTest, RefusalsAndHostileParamsChangeNothing) {
    struct Case {
        const char* what;
        int top, awarded;
        int kind;
        const char* params;
        int code;
    };
    // The params reuse the run's own member numbers, such as "4" and "5", with values that would
    // change the outcome if the server believed them.
    const Case cases[] = {
        {"award with nothing reached", 0, 0, kAward, "{}", kRetAwardTaken},
        {"award taken, a stage named", 3, 3, kAward, R"({"4":9,"5":0,"top":9})", kRetAwardTaken},
        {"award at a negative id", 2, 2, kAward, R"({"id":-1})", kRetAwardTaken},
        {"reset with an award waiting", 2, 1, kReset, "{}", kRetConditions},
        {"reset waiting, awarded named", 5, 0, kReset, R"({"5":5,"3":0})", kRetConditions},
    };
    auto rival = join("Rival");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes its own stages, so none depends on the one before.
        server.seed(stages(c.top, c.awarded));
        const Json::Value kept = stored();
        // The full reply is compared, so a refusal may carry nothing besides its code.
        EXPECT_EQ(server.action(c.kind, c.params), parsed("{\"ret\":" + std::to_string(c.code) + "}"));
        EXPECT_EQ(stored(), kept);
    }

    // The info query takes nothing from its params either.
    const Json::Value before = runNow();
    // Taken after the read above, because that read may itself draw an opponent and store it.
    const Json::Value kept = stored();
    const Json::Value reply = server.query(kInfo, R"({"4":14,"5":14,"7":0,"19":999999})");
    EXPECT_EQ(reply[keys::member::kRoadRun], before);
    EXPECT_EQ(stored(), kept);
}

}  // namespace
