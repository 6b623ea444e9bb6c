// The mini games' awards on the bundled server, over loopback on the
// server's manual clock: the log of each game, three awards a game a local
// day, the claimed row checked against its game, and its drop rolled.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "server/base/ServerCodes.h"
#include "server/rules/task/TaskTesting.h"

using namespace gameserver;
using namespace tasktesting;

namespace {

constexpr int kLog = kinds::query("query_small_game_log");
constexpr int kAward = kinds::action("get_small_game_award");

class SmallGameRulesTest : public TaskRulesFixture {
protected:
    Json::Value log(int game) {
        const Json::Value reply = server.query(kLog, "{\"id\":" + std::to_string(game) + "}");
        EXPECT_EQ(reply["ret"], kRetOk);
        return reply[keys::member::kSmallGameLog];
    }
    Json::Value claim(int row, int game) {
        return server.action(kAward, "{\"id\":" + std::to_string(row) + ",\"id2\":" + std::to_string(game) + "}");
    }
    // The drop_object row of that id.
    const Json::Value& dropRow(int id) { return *server.tables().find("drop_object", "id", id); }
    // The role's gold and item stacks by type.
    std::map<int, int> holdings() {
        std::map<int, int> held;
        server.peek([&held](const RoleState& role) {
            held[0] = role.role.get(keys::role::kGold);
            for (const auto& [id, stack] : role.items.records())
                held[stack[keys::stack::kType].asInt()] += stack[keys::stack::kCount].asInt();
        });
        return held;
    }
};

}  // namespace

TEST_F(SmallGameRulesTest, EachGameHasItsOwnLogAndThreeAwardsALocalDay) {
    const int64_t day = server.now();
    const Json::Value account = server.role()[keys::role::kAccount];
    for (int game : {1, 2}) {
        SCOPED_TRACE(game);
        Json::Value fresh = parsed(R"({"3": 0, "4": 0})");
        fresh["0"] = fresh["2"] = game;
        fresh["1"] = account;
        EXPECT_EQ(log(game), fresh);
    }

    for (int award = 1; award <= 3; ++award) {
        SCOPED_TRACE(award);
        server.setNow(day + award * 600);
        ASSERT_EQ(claim(award, 1)["ret"], kRetOk);
        EXPECT_EQ(log(1)["3"], static_cast<Json::Int64>(server.now()));
        EXPECT_EQ(log(1)["4"], award);
    }
    const Json::Value kept = stored();
    EXPECT_EQ(claim(5, 1)["ret"], kRetDailyLimit);
    EXPECT_EQ(stored(), kept);

    // The other game counts its own awards.
    ASSERT_EQ(claim(6, 2)["ret"], kRetOk);
    EXPECT_EQ(log(2)["4"], 1);
    EXPECT_EQ(log(1)["4"], 3);

    // After local midnight the game gives again, counting from 1.
    server.setNow(nextMidnight(day) - 1);
    EXPECT_EQ(claim(1, 1)["ret"], kRetDailyLimit);
    server.setNow(nextMidnight(day));
    ASSERT_EQ(claim(1, 1)["ret"], kRetOk);
    EXPECT_EQ(log(1)["4"], 1);
}

TEST_F(SmallGameRulesTest, AClaimOfARowOfAnotherGameOrOfNoRowIsRefused) {
    struct Case {
        const char* params;
        int ret;
    };
    const Case cases[] = {
        {R"({"id": 1, "id2": 2})", kRetNoSuchObject},   // a gold-game row claimed for the hammer game
        {R"({"id": 10, "id2": 1})", kRetNoSuchObject},  // and the other way round
        {R"({"id": 11, "id2": 1})", kRetNoSuchObject},  // no such row
        {R"({"id": 0, "id2": 1})", kRetNoSuchObject},  {R"({"id": 1, "id2": 3})", kRetParamError},  // no such game
        {R"({"id": 1, "id2": 0})", kRetParamError},    {R"({"id": 1})", kRetParamError},
        {R"({"id": "1", "id2": 1})", kRetParamError},  {R"({"id": 1, "id2": 1.5})", kRetParamError},
    };
    const Json::Value kept = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(server.action(kAward, c.params)["ret"], c.ret);
    }
    EXPECT_EQ(stored(), kept);
    for (const char* params : {R"({"id": 0})", R"({"id": 3})", R"({})", R"({"id": "1"})"}) {
        SCOPED_TRACE(params);
        EXPECT_EQ(server.query(kLog, params)["ret"], kRetParamError);
    }
}

TEST_F(SmallGameRulesTest, AnAwardIsOneRollOfTheRowsDropGivenAsItsRowSays) {
    // Row 1's drop: 1000 gold below 7000 of 10000, one coin bag (item 32)
    // above.
    std::set<int> seen;
    const int64_t day = server.now();
    for (int days = 0; days < 8; ++days) {
        for (int award = 0; award < 3; ++award) {
            server.setNow(noonAfter(day, days) + award);
            const std::map<int, int> before = holdings();
            const Json::Value reply = claim(1, 1);
            ASSERT_EQ(reply["ret"], kRetOk);
            ASSERT_EQ(reply[keys::reply::kDrops].size(), 1u) << reply;
            const int id = reply[keys::reply::kDrops][0].asInt();
            seen.insert(id);
            const Json::Value& row = dropRow(id);
            EXPECT_EQ(row["drop_id"], 72001);
            std::map<int, int> expected = before;
            expected[row["drop_type"] == 1 ? 0 : row["object_type"].asInt()] += row["object_count"].asInt();
            EXPECT_EQ(holdings(), expected) << reply;
        }
    }
    // Both rows come up over the rolls.
    EXPECT_EQ(seen, (std::set<int>{205, 206}));
}

TEST_F(SmallGameRulesTest, EveryAwardRowsDropCoversTheRollsOnce) {
    for (const Json::Value& row : server.tables().rows("small_game_type")) {
        const int drop = row["drop_id"].asInt();
        SCOPED_TRACE(drop);
        std::map<int, int> spans;  // start -> end
        for (const Json::Value& dropRow : server.tables().rows("drop_object"))
            if (dropRow["drop_id"] == drop) spans[dropRow["start_prob"].asInt()] = dropRow["end_prob"].asInt();
        int reached = 0;
        for (const auto& [start, end] : spans) {
            EXPECT_EQ(start, reached);
            EXPECT_GT(end, start);
            reached = end;
        }
        EXPECT_EQ(reached, 10000);
    }
}
