// The online award on the bundled server: each row of online_award waits
// its time from the login or the last award, gives every row of its drop,
// and the chain starts again each local day, on the server's clock.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/task/TaskTesting.h"

using namespace gameserver;
using namespace tasktesting;

namespace {

class OnlineAwardTest : public TaskRulesFixture {
protected:
    // {"0": award, "1": seconds left} of the award waiting.
    Json::Value waiting() {
        const Json::Value reply = server.query(kOnlineLeft);
        EXPECT_EQ(reply.getMemberNames(), (std::vector<std::string>{keys::member::kOnlineAward, "ret"}));
        return reply[keys::member::kOnlineAward];
    }
    void later(int64_t seconds) { server.setNow(server.now() + seconds); }
    static Json::Value award(int id, int left) {
        return parsed("{\"0\":" + std::to_string(id) + ",\"1\":" + std::to_string(left) + "}");
    }
};

// What the role holds of what drop rows give: balances by role key,
// experience from level 1, and item and chip stacks by type.
constexpr const char* kExpFromLevel1 = "exp";
std::string stackOf(const char* list, int type) { return std::string(list) + " " + std::to_string(type); }

std::map<std::string, int> holdings(const Json::Value& stored, const GameTables& tables) {
    std::map<std::string, int> held;
    for (const char* key : {keys::role::kGold, keys::role::kDiamonds, keys::role::kStone, keys::role::kCardExp})
        held[key] = stored["role"][key].asInt();
    held[kExpFromLevel1] = seeds::totalExp(stored["role"], tables);
    for (const char* list : {keys::stored::kItems, keys::stored::kChips})
        for (const Json::Value& stack : stored[list])
            held[stackOf(list, stack[keys::stack::kType].asInt())] += stack[keys::stack::kCount].asInt();
    return held;
}

TEST_F(OnlineAwardTest, EachAwardWaitsItsTimeAndGivesEveryRowOfItsDrop) {
    EXPECT_EQ(waiting(), award(1, 300));
    later(100);
    EXPECT_EQ(waiting(), award(1, 200));
    const Json::Value before = stored();
    const Json::Value early = server.action(kOnlineAward);
    EXPECT_EQ(early, parsed(R"({"ret":100024})"));
    EXPECT_EQ(stored(), before);

    // A login starts the wait again.
    loginAt(server.now());
    EXPECT_EQ(waiting(), award(1, 300));

    const GameTables& tables = server.tables();
    for (const Json::Value& row : tables.rows("online_award")) {
        const int id = GameTables::value(&row, "id");
        SCOPED_TRACE(id);
        later(GameTables::value(&row, "online_time") - 1);
        EXPECT_EQ(waiting(), award(id, 1));
        EXPECT_EQ(seeds::ret(server.action(kOnlineAward)), kRetNotYet);
        later(1);
        EXPECT_EQ(waiting(), award(id, 0));

        std::map<std::string, int> expected = holdings(stored(), tables);
        for (const Json::Value& drop : tables.rows("drop_object")) {
            if (GameTables::value(&drop, "drop_id") != GameTables::value(&row, "drop_id")) continue;
            const AwardApplier::Award given = AwardApplier::ofRow(drop);
            switch (given.type) {
                case AwardApplier::kGold: expected[keys::role::kGold] += given.count; break;
                case AwardApplier::kDiamonds: expected[keys::role::kDiamonds] += given.count; break;
                case AwardApplier::kStone: expected[keys::role::kStone] += given.count; break;
                case AwardApplier::kCardExp: expected[keys::role::kCardExp] += given.count; break;
                case AwardApplier::kRoleExp: expected[kExpFromLevel1] += given.count; break;
                case AwardApplier::kItem: expected[stackOf(keys::stored::kItems, given.object)] += given.count; break;
                case AwardApplier::kChip: expected[stackOf(keys::stored::kChips, given.object)] += given.count; break;
                default: ADD_FAILURE() << "the sample online drops give no " << given.type;
            }
        }
        const Json::Value reply = server.action(kOnlineAward);
        ASSERT_EQ(seeds::ret(reply), kRetOk) << reply;
        EXPECT_EQ(reply[keys::reply::kAwardId], id);
        EXPECT_EQ(holdings(stored(), tables), expected);
        const int next = GameTables::value(&row, "next_id");
        const Json::Value* nextRow = tables.find("online_award", "id", next);
        EXPECT_EQ(waiting(), award(next, GameTables::value(nextRow, "online_time")));
    }

    // None left today.
    EXPECT_EQ(waiting(), award(0, 0));
    const Json::Value done = stored();
    EXPECT_EQ(server.action(kOnlineAward), parsed(R"({"ret":100026})"));
    EXPECT_EQ(stored(), done);
    server.restart();
    ASSERT_EQ(server.login(kTicket), 0);
    EXPECT_EQ(waiting(), award(0, 0));
    EXPECT_EQ(seeds::ret(server.action(kOnlineAward)), kRetAwardTaken);
}

TEST_F(OnlineAwardTest, TheChainStartsAgainEachLocalDay) {
    later(300);
    ASSERT_EQ(seeds::ret(server.action(kOnlineAward)), kRetOk);
    EXPECT_EQ(waiting(), award(2, 600));

    // Still online past midnight: the first award again, waited for since the day began.
    const int64_t midnight = nextMidnight(server.now());
    server.setNow(midnight - 1);
    EXPECT_EQ(waiting(), award(2, 0));
    server.setNow(midnight + 120);
    EXPECT_EQ(waiting(), award(1, 180));
    server.setNow(midnight + 300);
    EXPECT_EQ(waiting(), award(1, 0));
    ASSERT_EQ(seeds::ret(server.action(kOnlineAward)), kRetOk);
    EXPECT_EQ(waiting(), award(2, 600));

    // A login on the next day starts the chain again from the login.
    loginAt(noonAfter(server.now(), 1));
    EXPECT_EQ(waiting(), award(1, 300));
    server.restart();
    ASSERT_EQ(server.login(kTicket), 0);
    EXPECT_EQ(waiting(), award(1, 300));
}

}  // namespace
