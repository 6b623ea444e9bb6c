// The login and loading roads against the bundled server's rules and store.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/base/ServerCodes.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/login/RoleSeed.h"
#include "server/store/GameTables.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

using seeds::ret;

using LoginRulesTest = ServerThreadTest;

TEST_F(LoginRulesTest, ANewAccountHasNoRoleUntilItCreatesOne) {
    RulesServer server;
    EXPECT_EQ(server.login("ticket-a"), kRetNoRole);
    EXPECT_EQ(ret(server.query(2)), kRetNoAccount);  // nothing to load yet
    EXPECT_EQ(ret(server.action(46, R"({"id":85})")), kRetNoAccount);

    ASSERT_EQ(ret(server.action(2, R"({"role_name":"Hero","card_id":10023})")), kRetOk);
    EXPECT_EQ(ret(server.action(2, R"({"role_name":"Again","card_id":10023})")), kRetConditions);  // one role
    EXPECT_EQ(server.login("ticket-a"), kRetOk);
    EXPECT_EQ(server.role()["2"], "Hero");

    // The same ticket on a new connection is the same account.
    server.reconnect();
    EXPECT_EQ(server.login("ticket-a"), kRetOk);
    EXPECT_EQ(server.login("ticket-b"), kRetNoRole);
}

TEST_F(LoginRulesTest, BadLoginsAndRoleNamesAreRefused) {
    RulesServer server;
    EXPECT_EQ(ret(server.action(2, R"({"role_name":"Early","card_id":10013})")), kRetNoAccount);
    for (const char* params : {R"({})", R"({"l_k":""})", R"({"l_k":42})", R"({"l_k":["x"]})"}) {
        SCOPED_TRACE(params);
        EXPECT_EQ(ret(server.action(1, params)), kRetParamError);
    }

    ASSERT_EQ(server.login("first"), kRetNoRole);
    ASSERT_EQ(ret(server.action(2, R"({"role_name":"Taken","card_id":10013})")), kRetOk);
    server.reconnect();
    ASSERT_EQ(server.login("second"), kRetNoRole);
    struct Case {
        const char* params;
        int ret;
    };
    const Case cases[] = {
        {R"({"role_name":"","card_id":10013})", kRetNameEmpty},
        {R"({"role_name":"   ","card_id":10013})", kRetNameEmpty},
        {R"({"role_name":"Taken","card_id":10013})", kRetNameTaken},
        {R"({"role_name":" Taken ","card_id":10013})", kRetParamError},  // spaces around a name
        {R"({"role_name":"ThirteenChars","card_id":10013})", kRetParamError},
        {R"({"role_name":"Tab\there","card_id":10013})", kRetParamError},
        {R"({"role_name":"Nobody","card_id":10014})", kRetParamError},  // not a starting card
        {R"({"role_name":"Nobody","card_id":"10013"})", kRetParamError},
        {R"({"role_name":7,"card_id":10013})", kRetParamError},
        {R"({"card_id":10013})", kRetParamError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(ret(server.action(2, c.params)), c.ret);
    }
    EXPECT_EQ(server.login("second"), kRetNoRole);  // none of them made a role
    EXPECT_EQ(ret(server.action(2, R"({"role_name":"十二个字的名字也可以的呀","card_id":10033})")), kRetOk);
}

TEST_F(LoginRulesTest, RoleNamesAreWellFormedVisibleTextOfOneToTwelveCharacters) {
    RulesServer server;
    ASSERT_TRUE(server.newRole("first", "Alice"));
    struct Case {
        const char* name;
        std::string text;  // as it stands in the request's JSON
        int ret;
    };
    const Case cases[] = {
        {"plain", "Bob", kRetOk},
        {"a space inside", "Ann Lee", kRetOk},
        {"12 characters", "TwelveLetter", kRetOk},
        {"13 characters", "ThirteenChars", kRetParamError},
        {"12 CJK characters", "十二个字的名字也可以的呀", kRetOk},
        {"13 CJK characters", "十三个字的名字就不可以的呀", kRetParamError},
        {"four-byte characters count once",
         "Hero\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         kRetOk},
        {"empty", "", kRetNameEmpty},
        {"blank", "   ", kRetNameEmpty},
        {"taken", "Alice", kRetNameTaken},
        {"a leading space", " Carol", kRetParamError},
        {"a trailing space", "Carol ", kRetParamError},
        {"a trailing ideographic space", "Carol\\u3000", kRetParamError},
        {"an overlong NUL", "Ca\xC0\x80rol", kRetParamError},
        {"an overlong three-byte form", "Ca\xE0\x80\xAFrol", kRetParamError},
        {"a surrogate half", "Ca\xED\xA0\x80rol", kRetParamError},
        {"a lone surrogate escape", "Carol\\udc00", kRetParamError},
        {"past U+10FFFF", "Ca\xF4\x90\x80\x80rol", kRetParamError},
        {"a lead byte past F4", "Ca\xF5\x80\x80\x80rol", kRetParamError},
        {"a cut-off character", "Carol\xE4\xB8", kRetParamError},
        {"a stray continuation byte", "Ca\x80rol", kRetParamError},
        {"C0: a tab", "Ca\\trol", kRetParamError},
        {"C0: a NUL escape", "Ca\\u0000rol", kRetParamError},
        {"DEL", "Ca\x7Frol", kRetParamError},
        {"C1: U+0085", "Ca\\u0085rol", kRetParamError},
        {"C1: U+009F", "Carol\xC2\x9F", kRetParamError},
        {"override U+202A", "\\u202ACarol", kRetParamError},
        {"override U+202E", "Ca\\u202Erol", kRetParamError},
        {"isolate U+2066", "Ca\\u2066rol", kRetParamError},
        {"isolate U+2069", "Ca\\u2069rol", kRetParamError},
        {"a second Alice: U+200B", "Alice\\u200B", kRetParamError},
        {"U+200F", "Ca\\u200Frol", kRetParamError},
        {"U+2060", "Ca\\u2060rol", kRetParamError},
        {"U+2064", "Ca\\u2064rol", kRetParamError},
        {"U+FEFF", "\\uFEFFCarol", kRetParamError},
    };
    int account = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ticket = "ticket-" + std::to_string(++account);
        ASSERT_EQ(server.login(ticket), kRetNoRole);
        const Json::Value reply =
            server.exchange(kAction, R"({"action_type":2,"params":{"card_id":10013,"role_name":")" + c.text + R"("}})");
        EXPECT_EQ(ret(reply["data"]), c.ret);
        if (c.ret == kRetOk) {
            EXPECT_EQ(server.role()["2"].asString(), c.text);  // stored as given
        } else {
            EXPECT_EQ(server.login(ticket), kRetNoRole);  // nothing was stored
        }
    }
}

TEST_F(LoginRulesTest, ANewRoleLoadsWhatItStartsWith) {
    RulesServer server;
    ASSERT_TRUE(server.newRole("ticket", "Hero"));
    const Json::Value role = server.role();
    EXPECT_EQ(role["3"], 1);      // level
    EXPECT_EQ(role["5"], 100);    // stamina, the first level's cap
    EXPECT_EQ(role["9"], 20000);  // gold
    EXPECT_EQ(role["17"], 2000);  // card-experience pool
    EXPECT_EQ(role["16"], 3);     // the command the team uses: the captain's cost

    const Json::Value ids = server.query(5)["list"];
    ASSERT_EQ(ids.size(), 1u);
    const Json::Value card = server.card(ids[0].asInt());
    EXPECT_EQ(card["2"], 10013);
    EXPECT_EQ(card["4"], 1);
    EXPECT_EQ(card["6"], 2);            // the captain
    EXPECT_EQ(card["7"], 600 + 40);     // hp: base + level x factor
    EXPECT_EQ(card["8"], 600 + 40);     // nothing worn
    EXPECT_EQ(card["25"], role["18"]);  // the team is this one card

    const Json::Value team = server.list(11, "game_role_card_team");
    ASSERT_EQ(team.size(), 1u);
    EXPECT_EQ(team[0]["2"], card["0"]);
    EXPECT_EQ(team[0]["5"], 1);
    Json::Value ofCard(Json::objectValue);
    ofCard["id"] = card["0"];
    EXPECT_EQ(server.list(7, "game_card_skill", ofCard)[0]["3"], 11);  // the card type's first skill
    EXPECT_EQ(server.list(12, "game_item").size(), 3u);
    EXPECT_EQ(server.list(8, "game_role_skill").size(), 4u);
    EXPECT_EQ(server.query(3)["game_role_detail"]["2"], 1);  // the first role skill in use
    EXPECT_EQ(server.query(50)["list"].size(), 0u);
    EXPECT_EQ(server.query(15)["battle_id"], 0);
    EXPECT_EQ(server.query(46)["new_guide_value"], 0);
    EXPECT_EQ(server.query(45)["completed_task_count"], 0);
    EXPECT_EQ(server.list(9, "game_role_card_union").size(), 0u);  // one class unlocks no union
    EXPECT_EQ(server.list(47, "game_boss_battle").size(), 2u);

    // The handbook knows the card types the role has owned.
    const Json::Value exhibits = server.list(31, "game_card_exhibit", [] {
        Json::Value p(Json::objectValue);
        p["id_array"].append(10013);
        p["id_array"].append(10023);
        return p;
    }());
    ASSERT_EQ(exhibits.size(), 1u);
    EXPECT_EQ(exhibits[0]["2"], 10013);
    EXPECT_EQ(exhibits[0]["3"], 2);  // owned
}

TEST_F(LoginRulesTest, ByIdQueriesAnswerOnlyTheRolesOwnRecords) {
    RulesServer server;
    ASSERT_TRUE(server.newRole("one", "One"));
    const int mine = server.query(5)["list"][0].asInt();
    server.reconnect();
    ASSERT_TRUE(server.newRole("two", "Two"));
    const int theirs = server.query(5)["list"][0].asInt();

    Json::Value params(Json::objectValue);
    params["id_array"].append(mine);
    params["id_array"].append(theirs);
    params["id_array"].append(theirs);
    params["id_array"].append(-5);
    const Json::Value cards = server.list(14, "game_card", params);
    // Ids are per role: both roles' first card has the same id, and each
    // role sees its own.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]["1"], server.role()["1"]);

    for (const char* bad : {R"({"id_array":"1"})", R"({"id_array":[1,"2"]})", R"({"id_array":[1.5]})", R"({})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ret(server.query(14, bad)), kRetParamError);
        EXPECT_EQ(ret(server.query(51, bad)), kRetParamError);
    }
    EXPECT_EQ(ret(server.query(7, R"({"id":999})")), kRetNoSuchCard);
}

TEST_F(LoginRulesTest, TheGuideCheckpointSurvivesARestart) {
    RulesServer server;
    ASSERT_TRUE(server.newRole());
    EXPECT_EQ(ret(server.action(46, R"({"id":85})")), kRetOk);
    for (const char* bad : {R"({"id":-1})", R"({"id":"90"})", R"({})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ret(server.action(46, bad)), kRetParamError);
    }
    server.restart();
    EXPECT_EQ(server.login("player-1"), kRetOk);
    EXPECT_EQ(server.query(46)["new_guide_value"], 85);
    EXPECT_EQ(server.role()["2"], "Hero");
}

TEST_F(LoginRulesTest, ACreatedRoleHoldsTheSeedsRecordsBesideWhatItStartsWith) {
    RulesServer server(seeds::fromText(
        R"({"role": {"level": 5, "guide": 801}, "cards": [{"type": 10013, "level": 30}, {"type": 10023}],
                                  "items": [{"type": 39, "count": 2}, {"type": 40, "count": 3}],
                                  "chips": [{"type": 601, "count": 21}, {"type": 602, "count": 1}],
                                  "equipment": [{"type": 101}, {"type": 604}]})"));
    ASSERT_TRUE(server.newRole("ticket", "Seeded"));  // with card 10013
    EXPECT_EQ(server.role()["3"], 5);                 // the seeded level
    // The seeded guide checkpoint in place of a new role's 0.
    EXPECT_EQ(server.query(kinds::query("query_new_guide_value"))["new_guide_value"], 801);

    std::map<int, Json::Value> byType;  // the seeded cards, by type
    const Json::Value ids = server.query(5)["list"];
    ASSERT_EQ(ids.size(), 3u);
    for (const Json::Value& id : ids) {
        const Json::Value card = server.card(id.asInt());
        if (card["6"] != 2) byType[card["2"].asInt()] = card;  // the captain aside
    }
    ASSERT_EQ(byType.size(), 2u);
    const Json::Value& high = byType[10013];
    EXPECT_EQ(high["4"], 30);
    EXPECT_EQ(high["6"], 0);           // outside the team
    EXPECT_EQ(high["7"], 600 + 1200);  // hp of level 30: its stats follow the seeded level
    EXPECT_EQ(byType[10023]["4"], 1);  // the type's first level
    EXPECT_EQ(byType[10023]["7"], 540 + 36);
    EXPECT_EQ(server.list(11, "game_role_card_team").size(), 1u);  // the team is still the captain

    // What every new card gets: its type's skills and its handbook entry.
    for (const auto& [type, card] : byType) {
        SCOPED_TRACE(type);
        Json::Value ofCard(Json::objectValue);
        ofCard["id"] = card["0"];
        const Json::Value skills = server.list(7, "game_card_skill", ofCard);
        ASSERT_EQ(skills.size(), 1u);
        EXPECT_EQ(skills[0]["3"], type == 10013 ? 11 : 21);
    }
    Json::Value types(Json::objectValue);
    types["id_array"].append(10013);
    types["id_array"].append(10023);
    EXPECT_EQ(server.list(31, "game_card_exhibit", types).size(), 2u);

    // Items go to the type's one stack: 39 joins the starting stack.
    std::map<int, int> counts;
    for (const Json::Value& stack : server.list(12, "game_item")) {
        EXPECT_EQ(counts.count(stack["2"].asInt()), 0u) << "a second stack of " << stack["2"].asInt();
        counts[stack["2"].asInt()] += stack["3"].asInt();
    }
    EXPECT_EQ(counts, (std::map<int, int>{{32, 2}, {39, 2 + 2}, {40, 3}, {42, 2}}));
    // Chips go to their own stacks, not to the items'.
    std::map<int, int> chips;
    for (const Json::Value& stack : server.list(43, "game_item_chip")) chips[stack["2"].asInt()] += stack["3"].asInt();
    EXPECT_EQ(chips, (std::map<int, int>{{601, 21}, {602, 1}}));

    // The pieces lie in the bag with their type's position and stats.
    Json::Value equipIds(Json::objectValue);
    equipIds["id_array"] = server.query(50)["list"];
    std::map<int, Json::Value> pieces;  // by type
    for (const Json::Value& piece : server.list(51, "game_equip", equipIds)) pieces[piece["3"].asInt()] = piece;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[101]["2"], 0);        // worn by no card
    EXPECT_EQ(pieces[101]["11"], 1);       // the weapon's position
    EXPECT_EQ(pieces[101]["6"], 40 + 10);  // its base and add attack
    EXPECT_EQ(pieces[604]["11"], 6);
    EXPECT_EQ(pieces[604]["9"], 32 + 8);  // its base and add avoid

    // Saved with the role.
    server.restart();
    EXPECT_EQ(server.login("ticket"), kRetOk);
    EXPECT_EQ(server.query(5)["list"].size(), 3u);
    EXPECT_EQ(server.query(50)["list"].size(), 2u);
    EXPECT_EQ(server.list(43, "game_item_chip").size(), 2u);
    EXPECT_EQ(server.role()["3"], 5);
}
