// The daily blessing on the bundled server, over loopback on the server's
// manual clock: the log, the price of each blessing of the day, the gold by
// the role's level and the day's limit.
#include <gtest/gtest.h>

#include <cstdint>

#include "server/base/ServerCodes.h"
#include "server/rules/task/TaskTesting.h"

using namespace gameserver;
using namespace tasktesting;

namespace {

constexpr int kLog = kinds::query("query_blessing_log");
constexpr int kBless = kinds::action("blessing");

class BlessingRulesTest : public TaskRulesFixture {
protected:
    // The role blessed `count` times on the local day of `last`, with that
    // many diamonds and that level.
    void setUp(int64_t last, int count, int diamonds, int level) {
        ASSERT_TRUE(server.thread().edit(kTicket, [=](RoleEdit& edit) {
            edit.state().meta.set(keys::meta::kBlessDate, static_cast<Json::Int64>(last));
            edit.state().meta.set(keys::meta::kBlessCount, count);
            edit.state().role.set(keys::role::kDiamonds, diamonds);
            edit.state().role.set(keys::role::kLevel, level);
        }));
    }
    Json::Value log() {
        const Json::Value reply = server.query(kLog);
        EXPECT_EQ(reply["ret"], kRetOk);
        return reply[keys::member::kBlessingLog];
    }
    int role(const char* key) { return server.role()[key].asInt(); }
};

}  // namespace

TEST_F(BlessingRulesTest, ANewRoleHasNotBlessedAndItsFirstBlessingIsLogged) {
    const Json::Value account = server.role()[keys::role::kAccount];
    Json::Value fresh = parsed(R"({"2": 0, "3": 0})");
    fresh["0"] = fresh["1"] = account;
    EXPECT_EQ(log(), fresh);

    ASSERT_EQ(server.action(kBless)["ret"], kRetOk);
    Json::Value blessed = fresh;
    blessed["2"] = static_cast<Json::Int64>(server.now());
    blessed["3"] = 1;
    EXPECT_EQ(log(), blessed);
}

TEST_F(BlessingRulesTest, EachBlessingCostsByTheDaysCountAndGivesGoldByLevel) {
    const int64_t now = server.now();
    const int64_t yesterday = noonAfter(now - 86400, 0);
    struct Case {
        const char* name;
        int64_t last;
        int count;  // blessings that day
        int level;
        int price;       // diamonds
        int countAfter;  // the log's count after the blessing
    };
    const Case cases[] = {
        {"none yet", 0, 0, 1, 0, 1},
        {"one today", now - 3600, 1, 1, 0, 2},
        {"two today", now - 3600, 2, 5, 2, 3},
        {"fifty today", now - 60, 50, 20, 98, 51},
        {"ninety-eight today", now - 60, 98, 20, 194, 99},
        {"ninety-nine yesterday", yesterday, 99, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(c.last, c.count, 1000, c.level);
        const int gold = role(keys::role::kGold);
        const Json::Value reply = server.action(kBless);
        ASSERT_EQ(reply["ret"], kRetOk);
        const int given = 1000 + 100 * c.level;
        EXPECT_EQ(reply[keys::reply::kAddGold], given);
        EXPECT_EQ(reply[keys::member::kRole][keys::role::kGold], gold + given);
        EXPECT_EQ(role(keys::role::kGold), gold + given);
        EXPECT_EQ(role(keys::role::kDiamonds), 1000 - c.price);
        EXPECT_EQ(log()["3"], c.countAfter);
        EXPECT_EQ(log()["2"], static_cast<Json::Int64>(now));
    }
}

TEST_F(BlessingRulesTest, TheNinetyNinthIsTheDaysLastAndAShortPriceIsRefused) {
    const int64_t now = server.now();
    struct Case {
        const char* name;
        int count;
        int diamonds;
        int ret;
    };
    const Case cases[] = {
        {"all 99 taken", 99, 1000, kRetDailyLimit},
        {"the 99th's 194 diamonds short by one", 98, 193, kRetDiamondShort},
        {"the 3rd's 2 diamonds short by one", 2, 1, kRetDiamondShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(now - 60, c.count, c.diamonds, 1);
        const Json::Value kept = stored();
        EXPECT_EQ(server.action(kBless)["ret"], c.ret);
        EXPECT_EQ(stored(), kept);
    }

    // The exact price is enough, and the day ends with that blessing.
    setUp(now - 60, 98, 194, 1);
    ASSERT_EQ(server.action(kBless)["ret"], kRetOk);
    EXPECT_EQ(role(keys::role::kDiamonds), 0);
    EXPECT_EQ(server.action(kBless)["ret"], kRetDailyLimit);

    // Local midnight starts a new day of free blessings.
    server.setNow(nextMidnight(now));
    ASSERT_EQ(server.action(kBless)["ret"], kRetOk);
    EXPECT_EQ(role(keys::role::kDiamonds), 0);
    EXPECT_EQ(log()["3"], 1);
}
