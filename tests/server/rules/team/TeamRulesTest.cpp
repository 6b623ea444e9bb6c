// The team, role-skill and purchase rules of the bundled server, over
// loopback against its store.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/base/ServerCodes.h"
#include "server/store/GameWorld.h"
#include "server/store/RoleRecords.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {

// Kinds for server.action(). They are numbered apart from the kinds that server.query() and
// server.list() take, so one number can mean two things here: 3 as an action sets the role skill,
// while query(3) reads the role detail.
constexpr int kSwitchFormation = 6;
constexpr int kSetTeamLeader = 35;
constexpr int kSwitchOneByOne = 39;
constexpr int kSetRoleSkill = 3;
constexpr int kUpgradeRoleSkill = 4;
constexpr int kAddStamina = 42;
constexpr int kAddActivity = 43;

constexpr int kCaptainId = 1;  // the new role's first card, type 10013 (command 3, class 1001)

std::string idParams(int id) { return "{\"id\":" + std::to_string(id) + "}"; }

// Params of kSwitchOneByOne. An old id of 0 means nobody leaves, a new id of 0 means nobody comes
// in, and two real ids are a replacement; both 0 is refused. The team is 1 for the battle team and
// 0 for the guards.
std::string params39(int oldId, int newId, int team) {
    return "{\"old_card_id\":" + std::to_string(oldId) + ",\"new_card_id\":" + std::to_string(newId) +
           ",\"id\":" + std::to_string(team) + "}";
}

// A request and the refusal it gets: {"ret": code} alone.
struct Refusal {
    // Raw JSON text, so a case can send missing fields, wrong types or numbers that do not fit.
    std::string params;
    int ret;
};
// Compares the whole answer, so a refusal that also carried changed records would fail. The stored
// state is not looked at here: callers compare it before and after the whole batch. Expectations
// are not fatal, so one failing case does not hide the later ones, and the trace names the params.
void expectRefusals(RulesServer& server, int kind, const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(server.action(kind, c.params), parsed("{\"ret\":" + std::to_string(c.ret) + "}"));
    }
}

// A logged-in new role: its captain (card 1, type 10013) on place 1.
class TeamRulesTest : public ServerThreadTest {
protected:
    // A failed assertion here keeps the test body from running. Tests that restart the server or
    // create a second role come back to this one with login("player-1").
    void SetUp() override { ASSERT_TRUE(server.newRole()); }

    // Cards of these types, outside the team; their ids in the same order.
    std::vector<int> addCards(const std::vector<int>& types) {
        // Filled inside the seeding callback, so the edit must have run by the time seed()
        // returns. On a new role the captain holds id 1 and the added cards get 2, 3 and so on;
        // literal ids in the tests' JSON and "_mod" lists depend on that. The cards go to the role
        // that is logged in, which matters once a test has made a second one.
        std::vector<int> ids;
        server.seed([&](RoleEdit& edit) {
            for (int type : types) ids.push_back(seeds::card(edit, type));
        });
        return ids;
    }
    // Writes the role's state directly, past the rules, to set up levels and balances that would
    // take many requests to reach.
    void seedRole(const std::function<void(RoleState&)>& change) {
        server.seed([&](RoleEdit& edit) { change(edit.state()); });
    }

    // Card field "6" is the card's job: 0 outside the team, 1 battle member, 2 captain, 3 guard.
    int mark(int cardId) { return server.card(cardId)["6"].asInt(); }
    // The team records by card id, as the card-team query answers them.
    std::map<int, Json::Value> team() {
        // In a team record "2" is the card id, "3" its type, "4" its place and "5" is 1 for the
        // captain. The map is a fresh copy from the server, so fetch it again after each request.
        // Looking up an absent card with [] adds a null entry, which fails the comparison but also
        // raises size(); check the size first, or use count() to test for absence.
        std::map<int, Json::Value> byCard;
        for (const Json::Value& place : server.list(11, "game_role_card_team")) byCard[place["2"].asInt()] = place;
        return byCard;
    }
    // Everything the client could read back: role, detail, team, cards,
    // role skills.
    Json::Value snapshot() {
        // Used before and after a refused request to show that nothing moved. Comparison is exact,
        // down to the order of the arrays.
        Json::Value all(Json::objectValue);
        all["role"] = server.role();
        all["detail"] = server.query(3)["game_role_detail"];
        all["team"] = server.list(11, "game_role_card_team");
        // The card query wants ids, so the role's current id list is read first and passed on. A
        // card gained or lost therefore shows up as well as a changed field.
        Json::Value ids(Json::objectValue);
        ids["id_array"] = server.query(5)["list"];
        all["cards"] = server.list(14, "game_card", ids);
        all["skills"] = server.list(8, "game_role_skill");
        return all;
    }
    // The card took the first captain's place, which left the team.
    void expectNewCaptain(int cardId, int cardType) {
        EXPECT_EQ(mark(kCaptainId), 0);
        EXPECT_EQ(mark(cardId), 2);
        std::map<int, Json::Value> places = team();
        // A failed ASSERT leaves only this helper, not the test that called it. A size of 1 proves
        // that the old captain's record is gone and not merely marked as a member.
        ASSERT_EQ(places.size(), 1u);
        EXPECT_EQ(places[cardId]["3"], cardType);
        EXPECT_EQ(places[cardId]["4"], 1);
        EXPECT_EQ(places[cardId]["5"], 1);
    }
    // Adds a card without taking one out; pass 0 as the team to make it a guard.
    Json::Value join(int cardId, int team = 1) { return server.action(kSwitchOneByOne, params39(0, cardId, team)); }

    RulesServer server;
};

using TeamSwitchTest = TeamRulesTest;

TEST_F(TeamSwitchTest, AddingPutsTheCardOnTheFirstFreePlaceOfItsTeam) {
    const std::vector<int> ids = addCards({10023, 10033});
    const Json::Value data = join(ids[0]);
    ASSERT_EQ(seeds::ret(data), kRetOk) << JsonText::write(data);
    EXPECT_EQ(data["list_card"]["_mod"], parsed(R"([2])"));  // only the card whose mark changed
    EXPECT_TRUE(data["list_card"]["_chgs"].isObject());
    EXPECT_EQ(mark(ids[0]), 1);
    // Role field "18" is the sum of card field "25" over the team, here captain plus member. It is
    // checked before the guard joins, so it does not settle whether guards add to it.
    EXPECT_EQ(server.role()["18"], server.card(kCaptainId)["25"].asInt() + server.card(ids[0])["25"].asInt());

    ASSERT_EQ(seeds::ret(join(ids[1], 0)), kRetOk);  // a guard
    EXPECT_EQ(mark(ids[1]), 3);

    std::map<int, Json::Value> places = team();
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[kCaptainId]["4"], 1);
    EXPECT_EQ(places[kCaptainId]["5"], 1);
    EXPECT_EQ(places[ids[0]]["3"], 10023);
    EXPECT_EQ(places[ids[0]]["4"], 0);  // place 0 was free
    EXPECT_EQ(places[ids[0]]["5"], 0);
    EXPECT_EQ(places[ids[1]]["3"], 10033);
    EXPECT_EQ(places[ids[1]]["4"], 6);  // guards stand outside the formation's places 0..5

    server.restart();  // kept in the store
    server.login("player-1");
    EXPECT_EQ(team().size(), 3u);
    EXPECT_EQ(mark(ids[0]), 1);
}

TEST_F(TeamSwitchTest, RemovingAndReplacingKeepTheOtherPlaces) {
    // Ids 2, 3, 4 and 5 in this order: the first two take turns in the battle team, the last two
    // as guards. So "_mod" [2, 3] below means ids[0] left and ids[1] came in.
    const std::vector<int> ids = addCards({10023, 10024, 10033, 10034});
    ASSERT_EQ(seeds::ret(join(ids[0])), kRetOk);
    ASSERT_EQ(seeds::ret(join(ids[2], 0)), kRetOk);

    // A member replaced: the new card takes its place, the old one leaves.
    Json::Value data = server.action(kSwitchOneByOne, params39(ids[0], ids[1], 1));
    ASSERT_EQ(seeds::ret(data), kRetOk) << JsonText::write(data);
    EXPECT_EQ(data["list_card"]["_mod"], parsed(R"([2, 3])"));
    EXPECT_EQ(mark(ids[0]), 0);
    EXPECT_EQ(mark(ids[1]), 1);
    std::map<int, Json::Value> places = team();
    EXPECT_EQ(places.count(ids[0]), 0u);
    EXPECT_EQ(places[ids[1]]["4"], 0);
    EXPECT_EQ(places[ids[1]]["3"], 10024);

    // The card panel replaces a guard with "id" 1: the new card guards.
    ASSERT_EQ(seeds::ret(server.action(kSwitchOneByOne, params39(ids[2], ids[3], 1))), kRetOk);
    // Mark 3 and place 6 show that the replaced card decides the team. Had the "id" of 1 decided,
    // the new card would be a battle member with mark 1.
    EXPECT_EQ(mark(ids[3]), 3);
    EXPECT_EQ(team()[ids[3]]["4"], 6);

    // A removal: new id 0. Only the card that leaves changes its mark, so it is alone in "_mod".
    data = server.action(kSwitchOneByOne, params39(ids[1], 0, 1));
    ASSERT_EQ(seeds::ret(data), kRetOk);
    EXPECT_EQ(data["list_card"]["_mod"], parsed(R"([3])"));
    EXPECT_EQ(mark(ids[1]), 0);
    ASSERT_EQ(seeds::ret(server.action(kSwitchOneByOne, params39(ids[3], 0, 0))), kRetOk);
    places = team();
    ASSERT_EQ(places.size(), 1u);  // only the captain is left
    EXPECT_EQ(places.count(kCaptainId), 1u);

    // The freed places are taken again.
    ASSERT_EQ(seeds::ret(join(ids[0])), kRetOk);
    EXPECT_EQ(team()[ids[0]]["4"], 0);
}

TEST_F(TeamSwitchTest, TheCaptainCannotBeRemovedButCanBeReplaced) {
    const std::vector<int> ids = addCards({10023});
    const Json::Value before = snapshot();
    // The bare code is the whole answer, and the snapshot after it confirms that the captain kept
    // his place.
    EXPECT_EQ(server.action(kSwitchOneByOne, params39(kCaptainId, 0, 1)), parsed(R"({"ret":100018})"));
    EXPECT_EQ(snapshot(), before);

    // Replacing the captain this way puts him out of the team with mark 0. Making an existing
    // member the leader is different: there both cards stay and swap jobs.
    ASSERT_EQ(seeds::ret(server.action(kSwitchOneByOne, params39(kCaptainId, ids[0], 1))), kRetOk);
    expectNewCaptain(ids[0], 10023);
}

// Level 1: at most 3 cards in the battle team (captain included) and 17
// command; guards count for neither, five at most.
TEST_F(TeamSwitchTest, TheBattleTeamKeepsToTheLimitsOfTheRoleLevel) {
    // In the types used here the last digit equals the command the card costs: 10013 costs 3,
    // 10016 costs 6, 10014 costs 4. The first four cards are for the battle team, the other five
    // for the guards.
    const std::vector<int> ids = addCards({10016, 10026, 10036, 10015, 10024, 10034, 10035, 10014, 10023});
    ASSERT_EQ(seeds::ret(join(ids[0])), kRetOk);  // 3 + 6
    ASSERT_EQ(seeds::ret(join(ids[1])), kRetOk);  // 3 + 6 + 6 = 15

    Json::Value before = snapshot();
    // The command would be over too, 15 + 6 = 21 against 17, yet the answer is the code for a full
    // team and not 100027. The number of cards is checked before the command.
    EXPECT_EQ(join(ids[2]), parsed(R"({"ret":100017})"));  // a fourth card
    // 6 + 6 + 6 = 18 command, over 17, through either road to the captaincy.
    EXPECT_EQ(server.action(kSetTeamLeader, idParams(ids[2])), parsed(R"({"ret":100027})"));
    EXPECT_EQ(server.action(kSwitchOneByOne, params39(kCaptainId, ids[2], 1)), parsed(R"({"ret":100027})"));
    EXPECT_EQ(snapshot(), before);
    // A card of the same command, or less, may take a member's place.
    EXPECT_EQ(seeds::ret(server.action(kSwitchOneByOne, params39(ids[1], ids[2], 1))), kRetOk);
    EXPECT_EQ(seeds::ret(server.action(kSwitchOneByOne, params39(ids[2], ids[3], 1))), kRetOk);

    for (size_t k = 4; k < 9; ++k) ASSERT_EQ(seeds::ret(join(ids[k], 0)), kRetOk) << k;  // five guards
    before = snapshot();
    // ids[2] was replaced just above and is free again, so this refusal comes from the five guards
    // already standing and not from the card being in the team.
    EXPECT_EQ(join(ids[2], 0), parsed(R"({"ret":100017})"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TeamSwitchTest, AHigherLevelTakesMoreAndAnExcessCanOnlyShrink) {
    const std::vector<int> ids = addCards({10016, 10026, 10036, 10014});
    // Role field "3" is the role level, from which both team limits follow.
    seedRole([](RoleState& role) { role.role.set("3", 20); });  // 4 cards, 55 command
    ASSERT_EQ(seeds::ret(join(ids[0])), kRetOk);
    ASSERT_EQ(seeds::ret(join(ids[1])), kRetOk);
    ASSERT_EQ(seeds::ret(join(ids[2])), kRetOk);  // 3 + 6 + 6 + 6 = 21
    // The command would still fit, 21 + 4 = 25 of 55, so the number of cards alone refuses this
    // one.
    EXPECT_EQ(seeds::ret(join(ids[3])), kRetTeamFull);

    // Back at level 1 the team is over both limits: it may lose a card or
    // take a cheaper one, never grow.
    seedRole([](RoleState& role) { role.role.set("3", 1); });
    // 19 is still over 17 and four cards are still over three, but the swap is allowed because it
    // brings the command down and does not add a card.
    EXPECT_EQ(seeds::ret(server.action(kSwitchOneByOne, params39(ids[2], ids[3], 1))), kRetOk);  // 21 -> 19
    // The reverse swap would raise 19 to 21. The number of cards stays the same, so the answer is
    // about the command and not about a full team.
    EXPECT_EQ(seeds::ret(server.action(kSwitchOneByOne, params39(ids[3], ids[2], 1))), kRetConditions);
    // Leaves three cards with 3 + 6 + 6 = 15 command, back inside the limits of level 1; adding
    // the card once more would make a fourth.
    EXPECT_EQ(seeds::ret(server.action(kSwitchOneByOne, params39(ids[3], 0, 1))), kRetOk);
    EXPECT_EQ(seeds::ret(join(ids[3])), kRetTeamFull);
}

TEST_F(TeamSwitchTest, BadRequestsChangeNothing) {
    const std::vector<int> ids = addCards({10023, 10033, 10034});
    ASSERT_EQ(seeds::ret(join(ids[0])), kRetOk);
    ASSERT_EQ(seeds::ret(join(ids[1], 0)), kRetOk);
    // These are cards 2, 3 and 4. The malformed cases below write the free card as a literal 4, so
    // that a case is refused for its form and not for the card it names.
    const int member = ids[0], guard = ids[1], free = ids[2];
    // Another role owns cards 1 to 5; this one has cards 1 to 4.
    ASSERT_TRUE(server.newRole("player-2", "Other"));
    // Ids are counted per role, so the second role needs enough cards for its last id, 5, to be
    // one that the first role does not have. With fewer, the id would name one of the first role's
    // own cards.
    const int theirs = addCards({10023, 10024, 10025, 10026}).back();
    ASSERT_EQ(server.login("player-1"), kRetOk);

    const Json::Value before = snapshot();
    // The codes show the order of the checks: first the form of the params, then whether both
    // cards are the role's own, then whether the old card is in the team, and last whether the new
    // one already is. So (free, member) answers kRetNoSuchObject although the new card is in the
    // team as well. 4294967297 is 2^32 + 1: cut to 32 bits it would be card 1, the captain, and
    // get kRetInTeam instead of kRetParamError.
    expectRefusals(server, kSwitchOneByOne,
                   {
                       {"{}", kRetParamError},
                       {R"({"old_card_id":0,"new_card_id":4})", kRetParamError},  // no team named
                       {params39(0, free, 2), kRetParamError},
                       {params39(0, free, -1), kRetParamError},
                       {params39(0, 0, 1), kRetParamError},
                       {params39(-3, free, 1), kRetParamError},
                       {params39(0, -free, 1), kRetParamError},
                       {params39(member, member, 1), kRetParamError},
                       {R"({"old_card_id":0,"new_card_id":"4","id":1})", kRetParamError},
                       {R"({"old_card_id":0,"new_card_id":4.5,"id":1})", kRetParamError},
                       {R"({"old_card_id":null,"new_card_id":4,"id":1})", kRetParamError},
                       {R"({"old_card_id":0,"new_card_id":[4],"id":1})", kRetParamError},
                       {R"({"old_card_id":0,"new_card_id":4294967297,"id":1})", kRetParamError},
                       {params39(0, theirs, 1), kRetNoSuchCard},
                       {params39(member, theirs, 1), kRetNoSuchCard},
                       {params39(0, 40, 0), kRetNoSuchCard},
                       {params39(40, free, 1), kRetNoSuchCard},
                       {params39(member, 40, 1), kRetNoSuchCard},
                       {params39(free, 0, 1), kRetNoSuchObject},  // not in the team
                       {params39(free, member, 1), kRetNoSuchObject},
                       {params39(0, member, 1), kRetInTeam},
                       {params39(0, guard, 1), kRetInTeam},
                       {params39(0, kCaptainId, 0), kRetInTeam},
                       {params39(member, guard, 1), kRetInTeam},
                       {params39(guard, kCaptainId, 0), kRetInTeam},
                   });
    EXPECT_EQ(snapshot(), before);
}

using TeamRulesNoRoleTest = ServerThreadTest;

TEST_F(TeamRulesNoRoleTest, ARoleIsNeededForEveryRule) {
    // A second server on which no role was ever made.
    RulesServer fresh;
    for (int kind : {kSwitchFormation, kSetTeamLeader, kSwitchOneByOne, kSetRoleSkill, kUpgradeRoleSkill, kAddStamina,
                     kAddActivity}) {
        SCOPED_TRACE(kind);
        // The same params go to every kind, though they lack the fields that the formation and
        // skill kinds ask for. The answer is still kRetNoAccount, so the role is checked before
        // the params.
        EXPECT_EQ(seeds::ret(fresh.action(kind, params39(0, 1, 1))), kRetNoAccount);
    }
}

using TeamLeaderTest = TeamRulesTest;

TEST_F(TeamLeaderTest, ACardOutsideTheTeamTakesTheCaptainsPlace) {
    const std::vector<int> ids = addCards({10023});
    const Json::Value data = server.action(kSetTeamLeader, idParams(ids[0]));
    ASSERT_EQ(seeds::ret(data), kRetOk) << JsonText::write(data);
    // Both cards change their mark, the old captain to 0 and the new one to 2, so both are
    // reported.
    EXPECT_EQ(data["list_card"]["_mod"], parsed(R"([1, 2])"));
    expectNewCaptain(ids[0], 10023);
}

TEST_F(TeamLeaderTest, AMemberSwapsJobsWithTheCaptainOnTheirOwnPlaces) {
    const std::vector<int> ids = addCards({10023});
    ASSERT_EQ(seeds::ret(join(ids[0])), kRetOk);  // place 0
    const Json::Value data = server.action(kSetTeamLeader, idParams(ids[0]));
    ASSERT_EQ(seeds::ret(data), kRetOk) << JsonText::write(data);
    EXPECT_EQ(data["list_card"]["_mod"].size(), 2u);
    // Unlike a captain replaced from outside, this one stays as an ordinary member. The places do
    // not move; only the captain flag "5" passes from place 1 to place 0.
    EXPECT_EQ(mark(kCaptainId), 1);
    EXPECT_EQ(mark(ids[0]), 2);
    std::map<int, Json::Value> places = team();
    EXPECT_EQ(places[ids[0]]["4"], 0);
    EXPECT_EQ(places[ids[0]]["5"], 1);
    EXPECT_EQ(places[kCaptainId]["4"], 1);
    EXPECT_EQ(places[kCaptainId]["5"], 0);

    // The captain again: nothing to change.
    EXPECT_EQ(server.action(kSetTeamLeader, idParams(ids[0])), parsed(R"({"ret":0})"));
}

TEST_F(TeamLeaderTest, GuardsStrangersAndBadIdsAreRefused) {
    const std::vector<int> ids = addCards({10023});
    ASSERT_EQ(seeds::ret(join(ids[0], 0)), kRetOk);
    const Json::Value before = snapshot();
    // A guard has to leave the guards before it can lead. The "true" case matters because read as
    // the number 1 it would name the present captain and succeed without a change.
    expectRefusals(server, kSetTeamLeader,
                   {
                       {idParams(ids[0]), kRetInTeam},  // a guard
                       {R"({"id":9})", kRetNoSuchCard},
                       {R"({"id":0})", kRetParamError},
                       {R"({"id":-2})", kRetParamError},
                       {R"({"id":"2"})", kRetParamError},
                       {R"({"id":true})", kRetParamError},
                       {R"({})", kRetParamError},
                   });
    EXPECT_EQ(snapshot(), before);
}

// The captain picker lists the role's own free cards; a card of another
// role, free there, is no card of this one.
TEST_F(TeamLeaderTest, AnotherRolesFreeCardIsRefused) {
    ASSERT_TRUE(server.newRole("player-2", "Other"));
    // Card 3 of the second role. The first role has only card 1, so the id cannot match one of its
    // own.
    const int theirs = addCards({10023, 10024}).back();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    const Json::Value before = snapshot();
    expectRefusals(server, kSetTeamLeader, {{idParams(theirs), kRetNoSuchCard}});
    expectRefusals(server, kSwitchOneByOne, {{params39(kCaptainId, theirs, 1), kRetNoSuchCard}});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(mark(kCaptainId), 2);
}

using FormationTest = TeamRulesTest;

TEST_F(FormationTest, TheEditorsPlacesAreKept) {
    const std::vector<int> ids = addCards({10023, 10033});
    ASSERT_EQ(seeds::ret(join(ids[0])), kRetOk);  // place 0, the captain on 1
    // Swapped in one request, as the editor sends the whole team.
    const Json::Value data = server.action(
        kSwitchFormation, "{\"position_array\":[{\"card_id\":1,\"position\":0},{\"card_id\":2,\"position\":1}]}");
    EXPECT_EQ(data, parsed(R"({"ret":0})"));  // no mark changed
    std::map<int, Json::Value> places = team();
    EXPECT_EQ(places[kCaptainId]["4"], 0);
    EXPECT_EQ(places[ids[0]]["4"], 1);

    // One card onto a free place; the others stay.
    ASSERT_EQ(seeds::ret(server.action(kSwitchFormation, R"({"position_array":[{"card_id":2,"position":5}]})")),
              kRetOk);
    places = team();
    EXPECT_EQ(places[kCaptainId]["4"], 0);
    EXPECT_EQ(places[ids[0]]["4"], 5);
    // An empty array is a valid request that moves nobody, while a missing or non-array
    // "position_array" is a param error.
    EXPECT_EQ(seeds::ret(server.action(kSwitchFormation, R"({"position_array":[]})")), kRetOk);

    server.restart();
    server.login("player-1");
    EXPECT_EQ(team()[ids[0]]["4"], 5);
}

TEST_F(FormationTest, OnlyBattleCardsOnFreeFormationPlaces) {
    // Cards 2, 3 and 4, written as literals below: 2 becomes a battle member, 3 a guard, 4 stays
    // free.
    const std::vector<int> ids = addCards({10023, 10033, 10034});
    ASSERT_EQ(seeds::ret(join(ids[0])), kRetOk);     // card 2 on place 0
    ASSERT_EQ(seeds::ret(join(ids[1], 0)), kRetOk);  // card 3 guards on place 6
    // Another role owns cards 1 to 5; this one has cards 1 to 4.
    ASSERT_TRUE(server.newRole("player-2", "Other"));
    const int theirs = addCards({10023, 10024, 10025, 10026}).back();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    const Json::Value before = snapshot();
    // Takes the raw text of the value, so a case can also pass an object or a string where an
    // array belongs.
    auto entries = [](const std::string& array) { return "{\"position_array\":" + array + "}"; };
    // The editor's whole battle team swapped, and one more entry: the
    // places the good entries took are dropped with the refusal.
    auto swappedAnd = [&](const std::string& entry) {
        // The two entries ahead of the extra one are valid by themselves; whatever is refused is
        // refused because of the last entry.
        return entries(R"([{"card_id":1,"position":0},{"card_id":2,"position":1},)" + entry + "]");
    };
    // A place counts as taken if its holder is not moved in the same request: card 2 alone cannot
    // go to place 1, though together with card 1 it can. The same card twice or the same place
    // twice is a param error. Place 6 is where the guards stand, so it is out of range here even
    // for a battle card.
    expectRefusals(server, kSwitchFormation,
                   {
                       {entries(R"([{"card_id":2,"position":1}])"), kRetParamError},  // the captain's place
                       {entries(R"([{"card_id":2,"position":3},{"card_id":1,"position":3}])"), kRetParamError},
                       {entries(R"([{"card_id":2,"position":3},{"card_id":2,"position":4}])"), kRetParamError},
                       {entries(R"([{"card_id":2,"position":6}])"), kRetParamError},
                       {entries(R"([{"card_id":2,"position":-1}])"), kRetParamError},
                       {entries(R"([{"card_id":2,"position":"3"}])"), kRetParamError},
                       {entries(R"([{"card_id":2}])"), kRetParamError},
                       {entries(R"([{"card_id":-2,"position":3}])"), kRetParamError},
                       {entries(R"([[2,3]])"), kRetParamError},
                       {entries(R"([2])"), kRetParamError},
                       {entries(R"({"card_id":2,"position":3})"), kRetParamError},
                       {entries(R"("all")"), kRetParamError},
                       {entries(R"([{"card_id":9,"position":3}])"), kRetNoSuchCard},
                       {entries(R"([{"card_id":3,"position":3}])"), kRetNoSuchObject},  // a guard
                       {entries(R"([{"card_id":4,"position":3}])"), kRetNoSuchObject},  // outside the team
                       {entries("[{\"card_id\":" + std::to_string(theirs) + ",\"position\":3}]"), kRetNoSuchCard},
                       {swappedAnd(R"({"card_id":3,"position":2})"), kRetNoSuchObject},  // a guard
                       {swappedAnd(R"({"card_id":4,"position":2})"), kRetNoSuchObject},  // a free card
                       {swappedAnd(R"({"card_id":1,"position":2})"), kRetParamError},    // a card twice
                       {entries(R"([{"card_id":1,"position":0},{"card_id":2,"position":6}])"), kRetParamError},
                       {"{}", kRetParamError},
                   });
    EXPECT_EQ(snapshot(), before);
}

// A union unlocks when the battle team holds every class of it: union 1
// is classes 1001 (the captain) and 1003.
TEST_F(TeamRulesTest, TheBattleTeamUnlocksItsUnions) {
    const std::vector<int> ids = addCards({10033, 10034});
    // Asks the server anew at each call, so the checks below follow the team as it changes; "2" is
    // the union's number.
    auto unions = [this] {
        std::vector<int> types;
        for (const Json::Value& u : server.list(9, "game_role_card_union")) types.push_back(u["2"].asInt());
        return types;
    };
    EXPECT_EQ(unions(), std::vector<int>{});
    ASSERT_EQ(seeds::ret(join(ids[0], 0)), kRetOk);
    EXPECT_EQ(unions(), std::vector<int>{});  // a guard does not count
    ASSERT_EQ(seeds::ret(join(ids[1])), kRetOk);
    // The guard 10033 did not unlock the union but 10034 in the battle team does: the class
    // counts, not the exact card type.
    EXPECT_EQ(unions(), std::vector<int>{1});
    ASSERT_EQ(seeds::ret(server.action(kSwitchOneByOne, params39(ids[1], 0, 1))), kRetOk);
    // The union goes when the card leaves, so the list follows the present team and is no record
    // of past ones.
    EXPECT_EQ(unions(), std::vector<int>{});
}

using RoleSkillTest = TeamRulesTest;

TEST_F(RoleSkillTest, AnOwnedSkillBecomesTheOneInUse) {
    Json::Value data = server.action(kSetRoleSkill, R"({"role_skill_id":3})");
    // The whole answer: only the detail field that changed comes with the code, and "2" is the
    // skill in use.
    EXPECT_EQ(data, parsed(R"({"ret":0,"game_role_detail":{"2":3}})"));
    EXPECT_EQ(server.query(3)["game_role_detail"]["2"], 3);
    // Choosing the skill already in use succeeds, but with nothing changed there is no detail in
    // the answer.
    EXPECT_EQ(server.action(kSetRoleSkill, R"({"role_skill_id":3})"), parsed(R"({"ret":0})"));

    const Json::Value before = snapshot();
    expectRefusals(server, kSetRoleSkill,
                   {
                       {R"({"role_skill_id":9})", kRetNoSuchObject},
                       {R"({"role_skill_id":0})", kRetParamError},
                       {R"({"role_skill_id":-1})", kRetParamError},
                       {R"({"role_skill_id":"1"})", kRetParamError},
                       {R"({"role_skill_id":[1]})", kRetParamError},
                       {R"({})", kRetParamError},
                   });
    // A skill type the table knows but the role does not own.
    seedRole([](RoleState& role) { role.roleSkills.remove(role.roleSkills.records().begin()->first); });
    // The record removed above is the first one, taken to be skill type 1, which is the type asked
    // for here.
    EXPECT_EQ(seeds::ret(server.action(kSetRoleSkill, R"({"role_skill_id":1})")), kRetNoSuchObject);
    // Skill 3 is still in use. Only the detail is compared, because the skill list was changed on
    // purpose by the seeding.
    EXPECT_EQ(server.query(3)["game_role_detail"], before["detail"]);
}

// Skill 1's level rows: leaving level 1 asks role level 5, 30 stone and
// 3000 gold; level 3 also title 1 and 300 prestige; level 5 title 2;
// level 10 is the last.
TEST_F(RoleSkillTest, AnUpgradeAsksWhatTheLevelRowSays) {
    // What the role has before the request, and the code it should get.
    struct Case {
        const char* what;
        int skillLevel, level, title, prestige, stone, gold;
        int ret;
    };
    // A refused row below the last level misses one demand by the smallest step and meets the
    // others, so its code belongs to that demand. Stone, prestige and title share kRetConditions;
    // level and gold have codes of their own. The "last level" row has plenty of everything, so
    // only the level can refuse it.
    const Case cases[] = {
        {"level short", 1, 4, 1, 0, 30, 3000, kRetLevelShort},
        {"stone short", 1, 5, 1, 0, 29, 3000, kRetConditions},
        {"gold short", 1, 5, 1, 0, 30, 2999, kRetGoldShort},
        {"prestige short", 3, 15, 1, 299, 90, 9000, kRetConditions},
        {"title short", 5, 25, 1, 500, 150, 15000, kRetConditions},
        {"last level", 10, 60, 9, 99999, 9999, 99999, kRetMaxLevel},
        {"just enough", 1, 5, 0, 0, 30, 3000, kRetOk},  // level 1 names no title
        {"just enough", 3, 15, 1, 300, 90, 9000, kRetOk},
        {"just enough", 5, 25, 2, 500, 150, 15000, kRetOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at skill level " + std::to_string(c.skillLevel));
        // Sets every field the rule looks at, because the cases run on one role and would
        // otherwise start from what the case before left. Role fields: "3" level, "13" title, "12"
        // prestige, "10" stone, "9" gold.
        seedRole([&c](RoleState& role) {
            role.role.set("3", c.level);
            role.role.set("13", c.title);
            role.role.set("12", c.prestige);
            role.role.set("10", c.stone);
            role.role.set("9", c.gold);
            // Finds the skill by its type in "2" and not by record id, then sets its level in "3";
            // the other skills keep level 1.
            for (const auto& [id, skill] : role.roleSkills.records())
                if (skill["2"] == 1) (*role.roleSkills.modify(id))["3"] = c.skillLevel;
        });
        const Json::Value before = snapshot();
        const Json::Value data = server.action(kUpgradeRoleSkill, R"({"role_skill_id":1})");
        if (c.ret != kRetOk) {
            EXPECT_EQ(data, parsed("{\"ret\":" + std::to_string(c.ret) + "}"));
            EXPECT_EQ(snapshot(), before);
            continue;
        }
        // Everything spent; role skills have no change set.
        Json::Value expected = parsed(R"({"ret":0,"game_role":{"9":0,"10":0}})");
        // The seeds hold exactly the price, so what is spent ends at 0. The answer lists only
        // fields that changed: with prestige at 0 from the start, "12" must be missing from it.
        if (c.prestige != 0) expected["game_role"]["12"] = 0;
        EXPECT_EQ(data, expected);
        const Json::Value role = server.role();
        EXPECT_EQ(role["9"], 0);
        EXPECT_EQ(role["10"], 0);
        EXPECT_EQ(role["12"], 0);
        EXPECT_EQ(role["13"], c.title);  // a title is asked for, not spent
        // Only skill type 1 goes up, for example from 5 to 6; an upgrade that touched another
        // skill would show here as a level other than 1.
        for (const Json::Value& skill : server.list(8, "game_role_skill"))
            EXPECT_EQ(skill["3"], skill["2"] == 1 ? c.skillLevel + 1 : 1) << JsonText::write(skill);
    }
}

TEST_F(RoleSkillTest, UpgradesNeedAnOwnedSkillType) {
    const Json::Value before = snapshot();
    // Type 5 is well formed but not owned. 1.5 must not be cut down to 1, which the role does own.
    expectRefusals(server, kUpgradeRoleSkill,
                   {
                       {R"({"role_skill_id":5})", kRetNoSuchObject},
                       {R"({"role_skill_id":-1})", kRetParamError},
                       {R"({"role_skill_id":"1"})", kRetParamError},
                       {R"({"role_skill_id":1.5})", kRetParamError},
                       {R"({})", kRetParamError},
                   });
    EXPECT_EQ(snapshot(), before);
}

// Stamina: 120 diamonds, 30 a local day, 60 stamina ("5"), the day in
// detail "9" and "10". Activity: 80 diamonds, 99 a day, 20 activity ("7"),
// detail "11" and "12".
struct PurchaseCase {
    // The limit is the number of purchases in one local day.
    int kind, price, limit;
    // The first key is in the role record. The other two are in the detail record: the time of the
    // last purchase and the count for that day.
    const char *gives, *timeKey, *countKey;
    int amount;
};
const PurchaseCase kPurchases[] = {
    {kAddStamina, 120, 30, "5", "9", "10", 60},
    {kAddActivity, 80, 99, "7", "11", "12", 20},
};

using PurchaseTest = TeamRulesTest;

TEST_F(PurchaseTest, APurchaseChargesDiamondsAndCountsTheDay) {
    for (const PurchaseCase& p : kPurchases) {
        SCOPED_TRACE(p.kind);
        // Read again for each kind, since both are paid from the same diamonds in "11" and the
        // first has already spent some.
        const Json::Value role = server.role();
        const Json::Value data = server.action(p.kind);
        ASSERT_EQ(seeds::ret(data), kRetOk) << JsonText::write(data);
        EXPECT_EQ(data["game_role"]["11"], role["11"].asInt() - p.price);
        EXPECT_EQ(data["game_role"][p.gives], role[p.gives].asInt() + p.amount);
        EXPECT_EQ(data["game_role_detail"][p.timeKey], server.now());
        EXPECT_EQ(data["game_role_detail"][p.countKey], 1);

        // One second later the count goes on from 1 to 2 while the stored time moves to the newer
        // purchase. The test needs a start time that is not the last second of a local day.
        server.setNow(server.now() + 1);  // the same local day
        ASSERT_EQ(seeds::ret(server.action(p.kind)), kRetOk);
        const Json::Value detail = server.query(3)["game_role_detail"];
        EXPECT_EQ(detail[p.countKey], 2);
        EXPECT_EQ(detail[p.timeKey], server.now());
        EXPECT_EQ(server.role()["11"], role["11"].asInt() - 2 * p.price);
        EXPECT_EQ(server.role()[p.gives], role[p.gives].asInt() + 2 * p.amount);
    }
}

TEST_F(PurchaseTest, TheDailyLimitEndsWithTheLocalDay) {
    for (const PurchaseCase& p : kPurchases) {
        SCOPED_TRACE(p.kind);
        // Kept so that the clock can be put back at the end of the loop, and the second kind
        // starts from the same day as the first.
        const int64_t now = server.now();
        seedRole([&](RoleState& role) {
            // Far more than any price here, so that only the count can refuse the purchase.
            role.role.set("11", 100000);
            role.detail.set(p.timeKey, static_cast<Json::Int64>(now));
            // One short of the limit, for stamina 29 of 30, with the time set to today so that the
            // count is still valid. The next purchase is then the last one allowed.
            role.detail.set(p.countKey, p.limit - 1);
        });
        ASSERT_EQ(seeds::ret(server.action(p.kind)), kRetOk);  // the last of the day
        EXPECT_EQ(server.query(3)["game_role_detail"][p.countKey], p.limit);
        const Json::Value before = snapshot();
        EXPECT_EQ(server.action(p.kind), parsed(R"({"ret":100009})"));
        EXPECT_EQ(snapshot(), before);

        // Goes forward by whole hours until the server's own day function gives another day. That
        // needs no knowledge of the time zone and lands within the first hour or so of the new
        // day.
        int64_t tomorrow = now + 3600;
        while (GameWorld::localDay(tomorrow) == GameWorld::localDay(now)) tomorrow += 3600;
        server.setNow(tomorrow);
        const Json::Value data = server.action(p.kind);
        ASSERT_EQ(seeds::ret(data), kRetOk);
        // The count starts again at 1 and does not go on to limit + 1, and the stored time is the
        // new day's.
        EXPECT_EQ(data["game_role_detail"][p.countKey], 1);
        EXPECT_EQ(data["game_role_detail"][p.timeKey], tomorrow);
        server.setNow(now);
    }
}

TEST_F(PurchaseTest, ShortDiamondsBuyNothing) {
    for (const PurchaseCase& p : kPurchases) {
        SCOPED_TRACE(p.kind);
        // One diamond short, for stamina 119 of 120. The snapshot includes the detail, so it also
        // shows that the failed purchase was not counted towards the day.
        seedRole([&](RoleState& role) { role.role.set("11", p.price - 1); });
        const Json::Value before = snapshot();
        EXPECT_EQ(server.action(p.kind), parsed(R"({"ret":100002})"));
        EXPECT_EQ(snapshot(), before);
        // Exactly the price is enough and leaves 0.
        seedRole([&](RoleState& role) { role.role.set("11", p.price); });
        ASSERT_EQ(seeds::ret(server.action(p.kind)), kRetOk);
        EXPECT_EQ(server.role()["11"], 0);
    }
}

}  // namespace
