// The game_server program itself: its listening line, a request over the
// wire, a clean exit on a signal, a store that outlives a kill, and one
// server for one data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "server/LoopbackClient.h"
#include "server/RulesServer.h"
#include "server/ServerProcess.h"
#include "server/base/ServerCodes.h"
#include "support/ServerThreadTest.h"
#include "support/TempDir.h"

namespace {

// One request's reply "data"; null when none came.
Json::Value ask(LoopbackClient& client, uint32_t type, uint32_t number, int kind, const std::string& params) {
    // The params go in as raw JSON text, so the caller must pass a whole object: kind 46 with
    // {"id":120} is sent as {"action_type":46,"params":{"id":120}}.
    const std::string text = "{\"action_type\":" + std::to_string(kind) + ",\"params\":" + params + "}";
    if (!client.request(type, number, text)) return Json::Value();
    // The next frame counts as the reply without a look at its type or number, so a test that gets
    // pushes must read those due before it asks again.
    auto reply = client.readFrame();
    return reply ? reply->json["data"] : Json::Value();
}
}  // namespace

TEST(GameServerExecutableTest, ItListensServesAndExitsCleanlyOnASignal) {
    // Each signal gets a folder and a process of its own, since the first server is gone by the
    // second pass.
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        TempDir data;
        // Port 0 asks for any free port, so no test depends on a fixed one; the number really
        // taken is read back from the server.
        ServerProcess server({"--port", "0", "--data", data.path() + "/store"});
        ASSERT_TRUE(server.started());
        const int port = server.listeningPort();
        ASSERT_GT(port, 0);

        LoopbackClient client(static_cast<uint16_t>(port));
        // Sent without ask(), which returns only the data, because the reply must also carry the
        // request's number.
        ASSERT_TRUE(client.request(gameserver::kAction, 2, R"({"action_type":999,"params":{}})"));
        auto reply = client.readFrame();
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->number, 2u);
        EXPECT_EQ(reply->json["data"]["ret"].asInt(), gameserver::kRetParamError);  // a kind it does not know

        server.signal(number);
        EXPECT_EQ(server.read(false), "");
        // A 0 means that the signal was handled; a process that dies of a signal reads as -1, as
        // in the kill test below.
        EXPECT_EQ(server.exitCode(), 0);
        // The client has not hung up, so the close comes from the server's side: an open
        // connection must not hold up the exit.
        EXPECT_TRUE(client.waitForClose());
    }
}

TEST(GameServerExecutableTest, AnAnsweredActionSurvivesAKill) {
    TempDir data;
    // Both servers get the same arguments, so the second one opens the store that the first one
    // left.
    const std::vector<std::string> args = {"--port", "0", "--data", data.path() + "/store"};
    // Both logins send this same text, and its l_k leads back to the same role: the first is
    // answered kRetNoRole, the one after the kill 0.
    const std::string login = R"({"account_name":"wm","pwd":"","type":2,"l_k":"kill-test"})";
    {
        ServerProcess server(args);
        ASSERT_TRUE(server.started());
        const int port = server.listeningPort();
        ASSERT_GT(port, 0);
        LoopbackClient client(static_cast<uint16_t>(port));
        ASSERT_EQ(ask(client, gameserver::kAction, 1, 1, login)["ret"], gameserver::kRetNoRole);
        ASSERT_EQ(ask(client, gameserver::kAction, 2, 2, R"({"role_name":"Stayer","card_id":10013})")["ret"], 0);
        // The 120 set here is the new_guide_value the second server must answer.
        ASSERT_EQ(ask(client, gameserver::kAction, 3, 46, R"({"id":120})")["ret"], 0);
        // SIGKILL cannot be caught, so whatever the next server knows was stored while this one
        // was still running.
        server.signal(SIGKILL);  // no chance to close anything
        EXPECT_EQ(server.exitCode(), -1);
    }
    ServerProcess again(args);
    ASSERT_TRUE(again.started());
    const int port = again.listeningPort();
    ASSERT_GT(port, 0);
    LoopbackClient client(static_cast<uint16_t>(port));
    // A lost role would give kRetNoRole here, as the first login did.
    EXPECT_EQ(ask(client, gameserver::kAction, 1, 1, login)["ret"], 0);
    EXPECT_EQ(ask(client, gameserver::kQuery, 2, 46, "{}")["new_guide_value"], 120);
    EXPECT_EQ(ask(client, gameserver::kQuery, 3, 2, "{}")["game_role"]["2"], "Stayer");
}

TEST(GameServerExecutableTest, ASecondServerOnTheSameDataFolderRefusesToStart) {
    TempDir data;
    const std::vector<std::string> args = {"--port", "0", "--data", data.path() + "/store"};
    ServerProcess first(args);
    ASSERT_TRUE(first.started());
    const int port = first.listeningPort();
    ASSERT_GT(port, 0);

    // The error text is captured because the exit code alone would not tell a folder in use from
    // other failures to start, which also give 1.
    ServerProcess second(args, ServerProcess::Errors::Captured);
    // started() holds for a server that refuses too: it tells that the process was launched, not
    // that it listens.
    ASSERT_TRUE(second.started());
    ASSERT_EQ(second.read(true), "");  // it never listens
    EXPECT_NE(second.errors().find("is in use by another game server"), std::string::npos);
    EXPECT_EQ(second.exitCode(), 1);

    // The first goes on serving its store.
    LoopbackClient client(static_cast<uint16_t>(port));
    // kRetNoRole is the normal answer for a ticket without a role, so it shows that the refused
    // start did not disturb the first server.
    EXPECT_EQ(ask(client, gameserver::kAction, 1, 1, R"({"account_name":"wm","pwd":"","type":2,"l_k":"one"})")["ret"],
              gameserver::kRetNoRole);
}

// The in-process server runs on a thread of the test process.
class InProcessServerLockTest : public ServerThreadTest {};

TEST_F(InProcessServerLockTest, TheInProcessServerHoldsItsFolderUntilItStops) {
    RulesServer server;
    ASSERT_TRUE(server.newRole());
    // The path must be the very store folder the in-process server has open; with another one the
    // second server would find nothing in use.
    const std::vector<std::string> args = {"--port", "0", "--data", server.dataDir() + "/store"};
    {
        // The inner block ends the refused process before the restart, so the two do not compete
        // for the folder.
        ServerProcess refused(args, ServerProcess::Errors::Captured);
        ASSERT_TRUE(refused.started());
        ASSERT_EQ(refused.read(true), "");
        EXPECT_NE(refused.errors().find("is in use by another game server"), std::string::npos);
        EXPECT_EQ(refused.exitCode(), 1);
    }
    server.restart();  // lets the lock go and takes it again
    // The role made by newRole() is found again, so the restart reopened the same store.
    EXPECT_EQ(server.login("player-1"), gameserver::kRetOk);
}

TEST(GameServerExecutableTest, ItServesNoMoreClientsThanItsConnectionLimit) {
    TempDir data;
    ServerProcess server({"--port", "0", "--data", data.path() + "/store", "--max-connections", "1"});
    ASSERT_TRUE(server.started());
    const int port = server.listeningPort();
    ASSERT_GT(port, 0);
    LoopbackClient first(static_cast<uint16_t>(port));
    // The reply has to come before the second client connects. The system can complete a connect
    // before the server accepts it, so only an answer proves that the one place is taken.
    ASSERT_FALSE(ask(first, gameserver::kQuery, 1, 1, "{}").isNull());  // taken and served
    LoopbackClient second(static_cast<uint16_t>(port));
    // This needs a connection that was made and then closed by the server; after a failed connect
    // waitForClose() returns false.
    EXPECT_TRUE(second.waitForClose());
    // Turning the second client away must leave the first one's connection working.
    EXPECT_FALSE(ask(first, gameserver::kQuery, 2, 1, "{}").isNull());
}

TEST(GameServerExecutableTest, ASeedFileIsCheckedAtStartAndGivenToEveryNewRole) {
    TempDir dir;
    struct Case {
        std::string file;
        const char* error;
    };
    // The cases go from a file that was never written, over one cut off in the middle of its JSON,
    // to valid JSON with a bad value: level 31 where the card type ends at 30.
    const Case cases[] = {
        {dir.path() + "/missing.json", "cannot be read"},
        {TempDir::writeFile(dir.path() + "/broken.json", R"({"cards": [)"), "is not a JSON object"},
        {TempDir::writeFile(dir.path() + "/high.json", R"({"cards": [{"type": 10013, "level": 31}]})"),
         "cards[0] level 31 is outside card type 10013's levels 1 to 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The refused runs use the same store folder as the good server below, so they also show
        // that a refusal leaves the folder free to open.
        ServerProcess refused({"--port", "0", "--data", dir.path() + "/store", "--seed", c.file},
                              ServerProcess::Errors::Captured);
        ASSERT_TRUE(refused.started());
        EXPECT_EQ(refused.read(true), "");  // it never listens
        EXPECT_NE(refused.errors().find("game_server: seed " + c.file + ": " + c.error), std::string::npos);
        EXPECT_EQ(refused.exitCode(), 1);
    }

    // The demo's seed.
    ServerProcess server(
        {"--port", "0", "--data", dir.path() + "/store", "--seed", GAME_RESOURCES_DIR "/../server/demo-seed.json"});
    ASSERT_TRUE(server.started());
    const int port = server.listeningPort();
    ASSERT_GT(port, 0);
    LoopbackClient client(static_cast<uint16_t>(port));
    const std::string login = R"({"account_name":"wm","pwd":"","type":2,"l_k":"seeded"})";
    ASSERT_EQ(ask(client, gameserver::kAction, 1, 1, login)["ret"], gameserver::kRetNoRole);
    ASSERT_EQ(ask(client, gameserver::kAction, 2, 2, R"({"role_name":"Demo","card_id":10013})")["ret"], 0);
    // The role's starting card and the seed's six make seven.
    EXPECT_EQ(ask(client, gameserver::kQuery, 3, 5, "{}")["list"].size(), 1u + 6u);
    int stacks = 0, count = 0;
    const Json::Value items = ask(client, gameserver::kQuery, 4, 12, "{}");
    for (const Json::Value& element : items["list"]) {
        const Json::Value& stack = element["game_item"];
        // Field "2" is compared as the item's type and "3" is summed as its count. Counting the
        // stacks as well tells one stack of four from two stacks of two, which have the same sum.
        if (stack["2"] != 39) continue;
        ++stacks;
        count += stack["3"].asInt();
    }
    EXPECT_EQ(stacks, 1);
    EXPECT_EQ(count, 2 + 2);  // the starting two and the seed's two
}

TEST(GameServerExecutableTest, ItKeepsTheGiftCodesOfItsFileAndRefusesABadOne) {
    TempDir dir;
    const std::string bad =
        TempDir::writeFile(dir.path() + "/codes.json", R"({"gift_codes": [{"code": "1", "drops": [999999999]}]})");
    ServerProcess refused({"--port", "0", "--data", dir.path() + "/store", "--gift-codes", bad},
                          ServerProcess::Errors::Captured);
    ASSERT_TRUE(refused.started());
    EXPECT_EQ(refused.read(true), "");  // it never listens
    // The message must name the file and then the code at fault, here 1; the reason that follows
    // is left open.
    EXPECT_NE(refused.errors().find("game_server: gift codes " + bad + ": gift code 1: "), std::string::npos)
        << refused.errors();
    EXPECT_EQ(refused.exitCode(), 1);

    const std::string login = R"({"account_name":"wm","pwd":"","type":2,"l_k":"gifted"})";
    const std::vector<std::string> args = {"--port", "0", "--data", dir.path() + "/store"};
    {
        // The file's option goes into a copy, so that args stays without it for the second start.
        std::vector<std::string> withCodes = args;
        withCodes.insert(withCodes.end(), {"--gift-codes", GAME_RESOURCES_DIR "/../server/demo-gift-codes.json"});
        ServerProcess server(withCodes);
        ASSERT_TRUE(server.started());
        const int port = server.listeningPort();
        ASSERT_GT(port, 0);
        LoopbackClient client(static_cast<uint16_t>(port));
        ASSERT_EQ(ask(client, gameserver::kAction, 1, 1, login)["ret"], gameserver::kRetNoRole);
        ASSERT_EQ(ask(client, gameserver::kAction, 2, 2, R"({"role_name":"Gifted","card_id":10013})")["ret"], 0);
        const Json::Value redeemed = ask(client, gameserver::kAction, 3, 58, R"({"str":"888888"})");
        EXPECT_EQ(redeemed["ret"], 0);
        EXPECT_EQ(redeemed["drops"].size(), 3u) << redeemed;
    }
    // Started without the file, it keeps the codes it has stored.
    ServerProcess again(args);
    ASSERT_TRUE(again.started());
    const int port = again.listeningPort();
    ASSERT_GT(port, 0);
    LoopbackClient client(static_cast<uint16_t>(port));
    ASSERT_EQ(ask(client, gameserver::kAction, 1, 1, login)["ret"], 0);
    // The same role redeems the same code again: kRetAwardTaken needs both the code and the record
    // of its use to have outlasted the first server.
    EXPECT_EQ(ask(client, gameserver::kAction, 2, 58, R"({"str":"888888"})")["ret"], gameserver::kRetAwardTaken);
    // This code was not redeemed in the first run, so a 0 shows that the unused codes were stored
    // as well.
    EXPECT_EQ(ask(client, gameserver::kAction, 3, 58, R"({"str":"20270101"})")["ret"], 0);
}

TEST(GameServerExecutableTest, HelpAndBadOptions) {
    ServerProcess help({"--help"});
    ASSERT_TRUE(help.started());
    EXPECT_NE(help.read(false).find("usage: game_server"), std::string::npos);
    // The exit codes tell three endings apart: 0 for the help, 1 for a server that could not
    // start, 2 for a command line it does not accept.
    EXPECT_EQ(help.exitCode(), 0);

    TempDir blocked;
    const std::string notAFolder = TempDir::writeFile(blocked.path() + "/file", "x");
    // The data path is a plain file, so no store can be made there; the options themselves are
    // well formed, hence 1 and not 2.
    ServerProcess unusable({"--port", "0", "--data", notAFolder});
    ASSERT_TRUE(unusable.started());
    EXPECT_EQ(unusable.read(false), "");  // it never listens
    EXPECT_EQ(unusable.exitCode(), 1);

    // In order: a port that is no number, an unknown option, a missing value, an empty value, a
    // limit of zero, and two more missing values.
    for (const char* bad :
         {"--port=abc", "--frobnicate", "--data", "--tables=", "--max-connections=0", "--seed", "--gift-codes"}) {
        ServerProcess refused({bad});
        ASSERT_TRUE(refused.started());
        EXPECT_EQ(refused.read(false), "");  // the error goes to standard error
        EXPECT_EQ(refused.exitCode(), 2) << bad;
    }
}

// A new role on its own store with the first story node launched; the
// battle's id.
int launchFirstNode(LoopbackClient& client, const std::string& ticket) {
    const std::string login = R"({"account_name":"wm","pwd":"","type":2,"l_k":")" + ticket + "\"}";
    // The checks are EXPECT ones because ASSERT returns without a value, which a function that
    // returns an int cannot do. Request numbers 1 to 3 are used up here, so callers go on from 4.
    EXPECT_EQ(ask(client, gameserver::kAction, 1, 1, login)["ret"], gameserver::kRetNoRole);
    EXPECT_EQ(ask(client, gameserver::kAction, 2, 2, R"({"role_name":"Fighter","card_id":10013})")["ret"], 0);
    const Json::Value launched =
        ask(client, gameserver::kAction, 3, 100, R"({"battle_type":2,"battle_target":1011,"invide_account_id":0})");
    EXPECT_EQ(launched["ret"], 0);
    // A reply without a battle_id gives 0, as a null JSON value reads as 0.
    return launched["battle_id"].asInt();
}

TEST(GameServerExecutableTest, ABattlePaceOfZeroSendsAWholeStageAtOnce) {
    TempDir data;
    ServerProcess server({"--port", "0", "--data", data.path() + "/store", "--battle-pace", "0"});
    ASSERT_TRUE(server.started());
    LoopbackClient client(static_cast<uint16_t>(server.listeningPort()));
    const int id = launchFirstNode(client, "pace-0");
    ASSERT_EQ(ask(client, gameserver::kAction, 4, 103, "{\"battle_id\":" + std::to_string(id) + "}")["ret"], 0);
    // The starting captain alone wins the first stage: its actions, then the
    // stage's end, and the battle goes on to the next.
    int actions = 0;
    // Reads pushes until the first that is not an action (kind 1); that one must be the stage's
    // end, kind 4, for this battle.
    for (;;) {
        auto push = client.readFrame();
        ASSERT_TRUE(push.has_value());
        ASSERT_EQ(push->type, gameserver::kPush);
        const int kind = push->json["action_type"].asInt();
        if (kind != 1) {
            EXPECT_EQ(kind, 4);
            EXPECT_EQ(push->json["data"]["i"], id);
            break;
        }
        // The actions are numbered from 1 without a gap: the third push must carry 3, so a lost or
        // doubled one fails here.
        EXPECT_EQ(push->json["data"]["n_n"], ++actions);
    }
    EXPECT_GT(actions, 0);
    // The battle is still the role's running one after the stage. The answer being the next frame
    // also shows that no push came in between.
    EXPECT_EQ(ask(client, gameserver::kQuery, 5, 15, "{}")["battle_id"], id);
}

TEST(GameServerExecutableTest, AKilledServerSendsTheRestOfTheStage) {
    TempDir data;
    // Slow enough that nothing but the stage's first action goes out.
    const std::vector<std::string> args = {"--port", "0", "--data", data.path() + "/store", "--battle-pace", "1000"};
    // A fresh store gives its first battle the id 1, which the launch below checks; the same text
    // serves as the params of query 16.
    const std::string start = "{\"battle_id\":1}";
    {
        ServerProcess server(args);
        ASSERT_TRUE(server.started());
        LoopbackClient client(static_cast<uint16_t>(server.listeningPort()));
        ASSERT_EQ(launchFirstNode(client, "killed"), 1);
        ASSERT_EQ(ask(client, gameserver::kAction, 4, 103, start)["ret"], 0);
        // Waiting for the first action before the kill fixes how far the stage got, so the next
        // action is known to be number 2.
        auto first = client.readFrame();
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->json["data"]["n_n"], 1);
        server.signal(SIGKILL);
        EXPECT_EQ(server.exitCode(), -1);
    }
    ServerProcess again(args);
    ASSERT_TRUE(again.started());
    LoopbackClient client(static_cast<uint16_t>(again.listeningPort()));
    const std::string login = R"({"account_name":"wm","pwd":"","type":2,"l_k":"killed"})";
    ASSERT_EQ(ask(client, gameserver::kAction, 1, 1, login)["ret"], 0);
    EXPECT_EQ(ask(client, gameserver::kQuery, 2, 15, "{}")["battle_id"], 1);
    EXPECT_EQ(ask(client, gameserver::kQuery, 3, 16, start)["b_f_d"]["i"], 1);
    // The same start request as before the kill now takes the stage up where it stood.
    ASSERT_EQ(ask(client, gameserver::kAction, 4, 103, start)["ret"], 0);
    auto next = client.readFrame();
    ASSERT_TRUE(next.has_value());
    // A stage begun afresh would send 1 again.
    EXPECT_EQ(next->json["data"]["n_n"], 2);
}
