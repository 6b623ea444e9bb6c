// The other roles of a seed: made by the server on a store without them,
// asking every role created afterwards for friendship and writing to it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/JsonTesting.h"
#include "server/OtherRole.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/login/RoleSeed.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {

constexpr int kRequests = kinds::query("relation_query_friend_request_list");
constexpr int kMailList = kinds::query("query_mail_list");
constexpr int kMailInfo = kinds::query("query_mail_info");
constexpr int kAnswer = kinds::action("answer_friend_request");

class SeededRolesTest : public ServerThreadTest {};

}  // namespace

TEST_F(SeededRolesTest, EachNewRoleIsAskedAndWrittenToByTheSeedsOtherRoles) {
    RulesServer server(
        seeds::fromText(R"({"others": [{"name": "Ann", "level": 8, "mail": {"title": "Hi", "text": "Hello!"}},
                                             {"name": "Bob"}]})"));
    ASSERT_TRUE(server.newRole("player-1", "Hero"));
    std::set<std::string> askers;
    const Json::Value requests = server.query(kRequests);
    for (const Json::Value& element : requests["list"]) {
        const Json::Value& request = element["game_relation_friend_request"];
        askers.insert(request["3"].asString() + "/" + request["4"].toStyledString());
    }
    EXPECT_EQ(askers, (std::set<std::string>{"Ann/8\n", "Bob/1\n"}));

    const Json::Value mails = server.query(kMailList, parsed(R"({"id":1,"id2":0})"))["mail_list"];
    ASSERT_EQ(mails.size(), 1u);  // Bob writes nothing
    const Json::Value mail = server.query(kMailInfo, parsed("{\"id\":" + mails[0]["i"].toStyledString() + "}"));
    EXPECT_EQ(mail["mail_info"]["sn"], "Ann");
    EXPECT_EQ(mail["mail_info"]["t"], "Hi");
    EXPECT_EQ(mail["mail_info"]["ct"], "Hello!");
    EXPECT_EQ(mail["mail_info"]["mtp"], 2);

    // The others are roles of their own, made once: a restart finds them.
    server.restart();
    ASSERT_TRUE(server.newRole("player-2", "Second"));
    EXPECT_EQ(server.query(kRequests)["list"].size(), 2u);
    const Json::Value request = server.query(kRequests)["list"][0]["game_relation_friend_request"];
    EXPECT_EQ(server.action(kAnswer, parsed("{\"id\":1,\"id2\":" + request["2"].toStyledString() + "}"))["ret"], 0);
    // The other role's names are taken.
    OtherRole ann(server.thread(), "someone", "Ann");
    EXPECT_FALSE(ann.ok());
}

// The others stand in the arena from the start, in seed order, so the
// first role to open it finds them as its rivals and comes in below them.
TEST_F(SeededRolesTest, TheSeedsOtherRolesAreTheArenaRivalsOfANewRole) {
    RulesServer server(seeds::fromText(R"({"others": [{"name": "Ann", "level": 8}, {"name": "Bob"}]})"));
    ASSERT_TRUE(server.newRole("player-1", "Hero"));
    const Json::Value arena = server.query(kinds::query("query_arena_can_challenge"))["arena"];
    EXPECT_EQ(arena["game_arena_role"]["4"], 3);
    std::set<std::string> rivals;
    for (const Json::Value& element : arena["query_role_list"]) {
        const Json::Value& rival = element["role"];
        rivals.insert(rival["1"].asString() + "/" + rival["5"].toStyledString());
    }
    EXPECT_EQ(rivals, (std::set<std::string>{"Ann/1\n", "Bob/2\n"}));
}
