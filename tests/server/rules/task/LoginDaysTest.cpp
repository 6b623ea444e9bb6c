// Login days on the bundled server: the day a role is made is its first,
// each login on a later local day counts one more, and a missed day starts
// the streak again at its head, on the server's clock across local
// midnights.
#include <gtest/gtest.h>

#include <string>

#include "server/base/ServerCodes.h"
#include "server/rules/task/TaskProgress.h"
#include "server/rules/task/TaskTesting.h"

using namespace gameserver;
using namespace tasktesting;
namespace task = gameserver::keys::task;

namespace {

using LoginDaysTest = TaskRulesFixture;

TEST_F(LoginDaysTest, NewLocalDaysCountAndAMissedDayRestartsTheStreak) {
    const int64_t made = server.now();
    const struct Step {
        const char* name;
        int64_t at;
        bool claimStreak;  // take the streak's award before the login
        int days, streak, streakTask;
    } steps[] = {
        {"the day the role is made", made, false, 1, 1, 401},
        {"again the same day", made + 3600, false, 1, 1, 401},
        {"the last second of that day", nextMidnight(made) - 1, false, 1, 1, 401},
        {"the next day's first second", nextMidnight(made), false, 2, 2, 401},
        {"the day after, its award taken the day before", noonAfter(made, 2), true, 3, 3, 402},
        {"a day missed", noonAfter(made, 4), false, 4, 1, 401},
        {"the next day", noonAfter(made, 5), false, 5, 2, 401},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.claimStreak) {
            ASSERT_EQ(seeds::ret(claim(TaskProgress::kLoginStreak)), kRetOk);
        }
        loginAt(step.at);
        const Json::Value days = chain(TaskProgress::kLoginDays), streak = chain(TaskProgress::kLoginStreak);
        EXPECT_EQ(days[task::kCount], step.days);
        EXPECT_EQ(days[task::kCurrent], 10101);
        EXPECT_EQ(streak[task::kCount], step.streak);
        EXPECT_EQ(streak[task::kCurrent], step.streakTask);
    }

    // What was counted is kept: a restart and a login the same day add nothing.
    server.restart();
    ASSERT_EQ(server.login(kTicket), 0);
    EXPECT_EQ(count(TaskProgress::kLoginDays), 5);
    EXPECT_EQ(count(TaskProgress::kLoginStreak), 2);
}

TEST_F(LoginDaysTest, ARoleIsMadeOnItsFirstLoginDay) {
    // A second role, made a day after the first: its own day 1.
    loginAt(noonAfter(server.now(), 1));
    server.reconnect();
    ASSERT_TRUE(server.newRole("player-2", "Second"));
    for (int type : {TaskProgress::kLoginDays, TaskProgress::kLoginStreak}) {
        SCOPED_TRACE(type);
        const Json::Value record = chain(type);
        EXPECT_EQ(record[task::kCount], 1);
        EXPECT_EQ(record[task::kAwarded], 0);
        EXPECT_EQ(record[task::kCurrent], GameTables::value(TaskChains::head(server.tables(), type), "id"));
        ASSERT_EQ(seeds::ret(claim(type)), kRetOk);
    }
    // Both first-day awards taken; the second tasks want a second day.
    for (int type : {TaskProgress::kLoginDays, TaskProgress::kLoginStreak})
        EXPECT_EQ(seeds::ret(claim(type)), kRetConditions);
}

}  // namespace
