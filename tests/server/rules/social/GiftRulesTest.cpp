// The daily gift between friends: giving once a local day per friend,
// collecting a gift on the day it was given, once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "server/JsonTesting.h"
#include "server/base/ServerCodes.h"
#include "server/rules/social/SocialRulesTest.h"
#include "server/store/GameWorld.h"

using namespace gameserver;
using namespace social;

namespace {

// The first second of the local day after the one of `seconds`.
int64_t nextLocalMidnight(int64_t seconds) {
    int64_t next = seconds;
    while (GameWorld::localDay(next) == GameWorld::localDay(seconds)) next += 60;
    while (GameWorld::localDay(next - 1) != GameWorld::localDay(seconds)) --next;
    return next;
}

// The player's friend record of `account`.
template <class Player>
Json::Value friendOf(Player& player, int64_t account) {
    for (const Json::Value& record : records(player.query(kFriends), "game_relation_friend"))
        if (record["2"].asInt64() == account) return record;
    return Json::Value();
}

// The player with a friend, Ann.
class GiftRulesTest : public SocialRulesTest {
protected:
    void SetUp() override {
        SocialRulesTest::SetUp();
        ann = join("Ann");
        befriend(*ann);
    }
    std::unique_ptr<OtherRole> ann;
};

}  // namespace

TEST_F(GiftRulesTest, AFriendIsGivenOneGiftALocalDay) {
    const int64_t morning = server.now();
    const int points = server.role()["19"].asInt();
    const Json::Value given = server.action(kGive, params(ann->id()));
    EXPECT_EQ(given["ret"], 0);
    EXPECT_EQ(given["game_role"]["19"], points + 5);  // the giver's friendship points
    EXPECT_EQ(friendOf(server, ann->id())["4"], Json::Int64(morning));
    EXPECT_EQ(friendOf(*ann, me)["3"], Json::Int64(morning));
    EXPECT_EQ(friendOf(*ann, me)["4"], 0);  // Ann gave nothing

    const int64_t midnight = nextLocalMidnight(morning);
    const Json::Value mine = view(server), hers = view(*ann);
    for (int64_t at : {morning, midnight - 1}) {
        SCOPED_TRACE(at);
        server.setNow(at);
        EXPECT_EQ(server.action(kGive, params(ann->id())), parsed(R"({"ret":100009})"));
    }
    EXPECT_EQ(view(server), mine);
    EXPECT_EQ(view(*ann), hers);

    server.setNow(midnight);
    EXPECT_EQ(server.action(kGive, params(ann->id()))["ret"], 0);
    EXPECT_EQ(server.role()["19"], points + 10);
    EXPECT_EQ(friendOf(*ann, me)["3"], Json::Int64(midnight));
    // Ann's own gift is hers to give, the same day.
    EXPECT_EQ(ann->action(kGive, params(me))["ret"], 0);
}

TEST_F(GiftRulesTest, GiftsGoBetweenFriendsOnly) {
    auto bob = join("Bob");
    const Json::Value before = view(server);
    for (int kind : {kGive, kCollect}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(server.action(kind, params(bob->id())), parsed(R"({"ret":100005})"));
        EXPECT_EQ(server.action(kind, params(me))["ret"], kRetNoSuchObject);
        EXPECT_EQ(server.action(kind, parsed("{}"))["ret"], kRetParamError);
    }
    EXPECT_EQ(view(server), before);
    EXPECT_EQ(view(*bob)["friends"]["list"].size(), 0u);
}

TEST_F(GiftRulesTest, AGiftIsCollectedOnceOnTheDayItWasGiven) {
    // Nothing given yet.
    EXPECT_EQ(server.action(kCollect, params(ann->id()))["ret"], kRetNoSuchObject);

    ASSERT_EQ(ann->action(kGive, params(me))["ret"], 0);
    const Json::Value role = server.role();
    ASSERT_GE(role["7"].asInt(), role["8"].asInt());  // a new role's activity is at its cap
    const Json::Value collected = server.action(kCollect, params(ann->id()));
    EXPECT_EQ(collected["ret"], 0);
    EXPECT_EQ(collected["game_role"]["7"], role["7"].asInt() + 5);  // past the cap
    EXPECT_EQ(friendOf(server, ann->id())["5"], Json::Int64(server.now()));

    const Json::Value before = view(server);
    EXPECT_EQ(server.action(kCollect, params(ann->id())), parsed(R"({"ret":100026})"));
    EXPECT_EQ(view(server), before);

    // The next day's gift is new; yesterday's can no longer be collected.
    const int64_t midnight = nextLocalMidnight(server.now());
    server.setNow(midnight);
    ASSERT_EQ(ann->action(kGive, params(me))["ret"], 0);
    server.setNow(nextLocalMidnight(midnight));
    const Json::Value late = view(server);
    EXPECT_EQ(server.action(kCollect, params(ann->id())), parsed(R"({"ret":100005})"));
    EXPECT_EQ(view(server), late);
    server.setNow(midnight + 3600);
    EXPECT_EQ(server.action(kCollect, params(ann->id()))["ret"], 0);
}

TEST_F(GiftRulesTest, GiftDatesSurviveARestart) {
    ASSERT_EQ(server.action(kGive, params(ann->id()))["ret"], 0);
    ASSERT_EQ(ann->action(kGive, params(me))["ret"], 0);
    ASSERT_EQ(server.action(kCollect, params(ann->id()))["ret"], 0);
    const Json::Value mine = view(server);
    server.restart();
    ASSERT_EQ(server.login("player-1"), 0);
    EXPECT_EQ(view(server), mine);
    EXPECT_EQ(server.action(kGive, params(ann->id()))["ret"], kRetDailyLimit);
    EXPECT_EQ(server.action(kCollect, params(ann->id()))["ret"], kRetAwardTaken);
}
