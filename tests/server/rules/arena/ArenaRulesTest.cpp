// The arena on the bundled server, over loopback on the server's manual
// clock: the standings roles take on opening the arena, their rivals, the
// top ten and the rank award of each period between two local 22:00s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/OtherRole.h"
#include "server/base/ServerCodes.h"
#include "server/rules/task/TaskTesting.h"

using namespace gameserver;
using namespace tasktesting;

namespace {

namespace arena = keys::arenaRole;

constexpr int kRivals = kinds::query("query_arena_can_challenge");
constexpr int kTop = kinds::query("query_arena_top");
constexpr int kAward = kinds::action("get_rank_award");

class ArenaRulesTest : public TaskRulesFixture {
protected:
    // `count` more roles, "Rival1" on, none of them in the arena yet.
    void join(int count) {
        for (int at = 1; at <= count; ++at) {
            const std::string name = "Rival" + std::to_string(at);
            rivals.push_back(std::make_unique<OtherRole>(server.thread(), "ticket-" + name, name));
            ASSERT_TRUE(rivals.back()->ok());
        }
    }
    static int rankIn(const Json::Value& reply) {
        return reply[keys::reply::kArena][keys::member::kArenaRole][arena::kRank].asInt();
    }
    // The rows of a list as "name #rank", in reply order.
    static std::vector<std::string> rows(const Json::Value& list) {
        std::vector<std::string> out;
        for (const Json::Value& element : list) {
            const Json::Value& row = element[keys::member::kOtherRole];
            out.push_back(row[keys::otherRole::kName].asString() + " #" + row[keys::otherRole::kRankValue].asString());
        }
        return out;
    }
    static std::vector<std::string> rivalRows(const Json::Value& reply) {
        return rows(reply[keys::reply::kArena][keys::member::kArenaRivals]);
    }
    // "Hero #1" for rank 1, "RivalN #N+1" for the others, from `first` to `last`.
    static std::vector<std::string> ranks(int first, int last) {
        std::vector<std::string> out;
        for (int at = first; at <= last; ++at)
            out.push_back((at == 1 ? std::string("Hero") : "Rival" + std::to_string(at - 1)) + " #" +
                          std::to_string(at));
        return out;
    }
    // The role's gold and prestige.
    static std::pair<int, int> purse(const Json::Value& role) {
        return {role[keys::role::kGold].asInt(), role[keys::role::kPrestige].asInt()};
    }

    std::vector<std::unique_ptr<OtherRole>> rivals;
};

TEST_F(ArenaRulesTest, RolesTakeTheRanksInTheOrderTheyOpenTheArena) {
    join(11);
    const Json::Value first = server.query(kRivals);
    ASSERT_EQ(first["ret"], kRetOk);
    EXPECT_EQ(rankIn(first), 1);
    EXPECT_TRUE(rivalRows(first).empty());  // alone in the arena
    for (size_t at = 0; at < rivals.size(); ++at)
        EXPECT_EQ(rankIn(rivals[at]->query(kRivals)), static_cast<int>(at) + 2) << at;

    // Asking again keeps each standing.
    EXPECT_EQ(rankIn(server.query(kRivals)), 1);
    EXPECT_EQ(rankIn(rivals[4]->query(kRivals)), 6);

    const Json::Value standing = server.query(kRivals)[keys::reply::kArena][keys::member::kArenaRole];
    EXPECT_EQ(standing[arena::kAccount], server.role()[keys::role::kAccount]);
    EXPECT_EQ(standing[arena::kName], "Hero");
    EXPECT_EQ(standing[arena::kAwardTaken], 0);

    // The five ranked just above; the top role sees the five below it.
    const struct {
        int rival;  // 0: the player at rank 1
        std::vector<std::string> shown;
    } cases[] = {
        {0, ranks(2, 6)}, {1, ranks(1, 1)}, {3, ranks(1, 3)}, {6, ranks(2, 6)}, {11, ranks(7, 11)},
    };
    for (const auto& c : cases) {
        const Json::Value reply = c.rival == 0 ? server.query(kRivals) : rivals[c.rival - 1]->query(kRivals);
        EXPECT_EQ(rivalRows(reply), c.shown) << c.rival;
    }

    const Json::Value top = server.query(kTop);
    ASSERT_EQ(top["ret"], kRetOk);
    EXPECT_EQ(rows(top[keys::reply::kList]), ranks(1, 10));
}

TEST_F(ArenaRulesTest, ARoleThatNeverOpenedTheArenaIsNotRanked) {
    join(2);
    ASSERT_EQ(rankIn(rivals[1]->query(kRivals)), 1);
    EXPECT_EQ(rows(server.query(kTop)[keys::reply::kList]), std::vector<std::string>{"Rival2 #1"});
    // Its award is refused and changes nothing.
    const std::pair<int, int> before = purse(server.role());
    EXPECT_EQ(server.action(kAward)["ret"], kRetConditions);
    EXPECT_EQ(purse(server.role()), before);
    // Joining now, it comes in below.
    EXPECT_EQ(rankIn(server.query(kRivals)), 2);
}

TEST_F(ArenaRulesTest, TheAwardIsTakenOnceBetweenTwoLocal22s) {
    ASSERT_EQ(rankIn(server.query(kRivals)), 1);
    const int64_t day = GameWorld::localDayStart(server.now());
    const int64_t at22 = day + 22 * 3600;
    const struct {
        int64_t now;
        int ret;
    } steps[] = {
        {day + 12 * 3600, kRetOk},                // noon: the first
        {day + 12 * 3600, kRetAwardTaken},        // again at once
        {at22 - 1, kRetAwardTaken},               // the same period until 22:00
        {at22, kRetOk},                           // a new period at 22:00
        {nextMidnight(day) + 1, kRetAwardTaken},  // past midnight: still the period from 22:00
        {at22 + 86400 - 1, kRetAwardTaken},
        {at22 + 86400, kRetOk},
    };
    std::pair<int, int> purseNow = purse(server.role());
    for (const auto& step : steps) {
        server.setNow(step.now);
        const Json::Value reply = server.action(kAward, R"({"id": 99, "rank": 5000})");  // params are not read
        EXPECT_EQ(reply["ret"], step.ret) << step.now - day;
        if (step.ret == kRetOk) {
            purseNow.first += 50000;  // the band of ranks 1 to 10
            purseNow.second += 1500;
        }
        EXPECT_EQ(purse(server.role()), purseNow) << step.now - day;
        EXPECT_EQ(server.query(kRivals)[keys::reply::kArena][keys::member::kArenaRole][arena::kAwardTaken], 1);
    }
}

TEST_F(ArenaRulesTest, TheAwardIsTheBandOfTheRank) {
    join(11);
    ASSERT_EQ(rankIn(server.query(kRivals)), 1);
    for (auto& rival : rivals) ASSERT_EQ(rival->query(kRivals)["ret"], kRetOk);
    const struct {
        int rival;  // ranked rival + 1
        std::pair<int, int> paid;
    } cases[] = {{9, {50000, 1500}}, {10, {30000, 1000}}, {11, {30000, 1000}}};
    for (const auto& c : cases) {
        OtherRole& role = *rivals[c.rival - 1];
        const std::pair<int, int> before = purse(role.role());
        ASSERT_EQ(role.action(kAward)["ret"], kRetOk) << c.rival;
        const std::pair<int, int> after = purse(role.role());
        EXPECT_EQ(std::make_pair(after.first - before.first, after.second - before.second), c.paid) << c.rival;
    }
}

}  // namespace
