#pragma once
// What the friend, gift and mail rule tests share: a logged-in player on
// the rules server and other players joining it, the requests by name, and
// the view of a player's social records that a refusal must leave alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include <json/value.h>

#include "server/OtherRole.h"
#include "server/RulesServer.h"
#include "server/rules/KindNumbers.h"
#include "server/store/RecordKeys.h"
#include "support/ServerThreadTest.h"

namespace social {

constexpr int kAddRelation = gameserver::kinds::action("add_relation");
constexpr int kDeleteRelation = gameserver::kinds::action("delete_relation");
constexpr int kAnswer = gameserver::kinds::action("answer_friend_request");
constexpr int kGive = gameserver::kinds::action("friend_give_activity");
constexpr int kCollect = gameserver::kinds::action("friend_get_activity");
constexpr int kSendMail = gameserver::kinds::action("send_mail");
constexpr int kDeleteMail = gameserver::kinds::action("delete_mail");
constexpr int kFriends = gameserver::kinds::query("relation_friend_list");
constexpr int kRequests = gameserver::kinds::query("relation_query_friend_request_list");
constexpr int kRequestCount = gameserver::kinds::query("relation_query_friend_request_count");
constexpr int kRecommend = gameserver::kinds::query("relation_query_recommend_add_friend");
constexpr int kSearch = gameserver::kinds::query("relation_query_role_role_by_name");
constexpr int kTeam = gameserver::kinds::query("query_other_account_team_card_list");
constexpr int kMailList = gameserver::kinds::query("query_mail_list");
constexpr int kMailInfo = gameserver::kinds::query("query_mail_info");

constexpr int kAgree = 1;
constexpr int kReject = 2;
constexpr int kFriendRelation = 1;

// {"id": id} and {"id": id, "id2": id2}.
inline Json::Value params(int64_t id) {
    Json::Value p(Json::objectValue);
    p["id"] = static_cast<Json::Int64>(id);
    return p;
}
inline Json::Value params(int64_t id, int64_t id2) {
    Json::Value p = params(id);
    p["id2"] = static_cast<Json::Int64>(id2);
    return p;
}
inline Json::Value mail(int64_t to, const std::string& title, const std::string& text) {
    Json::Value p = params(to);
    p["t"] = title;
    p["ct"] = text;
    return p;
}

// The records of a list reply, each element's `member`.
inline Json::Value records(const Json::Value& data, const char* member) {
    Json::Value out(Json::arrayValue);
    for (const Json::Value& element : data["list"]) out.append(element[member]);
    return out;
}

// Everything the social queries and the role record show of a player (a
// RulesServer or an OtherRole).
template <class Player>
Json::Value view(Player& player) {
    Json::Value all(Json::objectValue);
    all["role"] = player.query(2)["game_role"];
    all["friends"] = player.query(kFriends);
    all["requests"] = player.query(kRequests);
    all["mails"] = player.query(kMailList, params(1, 0));
    return all;
}

// A logged-in player "Hero" (its id in `me`) on a rules server.
class SocialRulesTest : public ServerThreadTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.newRole("player-1", "Hero"));
        me = server.role()[gameserver::keys::role::kAccount].asInt64();
        ASSERT_NE(me, 0);
    }

    // Another player, joining the server with a role of its own.
    std::unique_ptr<OtherRole> join(const std::string& name) {
        auto other = std::make_unique<OtherRole>(server.thread(), "ticket-" + name, name);
        EXPECT_TRUE(other->ok()) << name;
        return other;
    }
    // `other` asks the player for friendship and the player agrees.
    void befriend(OtherRole& other) {
        ASSERT_EQ(other.action(kAddRelation, params(kFriendRelation, me))["ret"], 0);
        ASSERT_EQ(server.action(kAnswer, params(kAgree, other.id()))["ret"], 0);
    }
    // Changes a player's state straight in the store (while the server runs).
    void edit(const std::string& ticket, const RulesServerThread::Change& change) {
        ASSERT_TRUE(server.thread().edit(ticket, change));
    }

    RulesServer server;
    int64_t me = 0;
};

}  // namespace social
