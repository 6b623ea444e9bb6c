// The card draws of the bundled server, over loopback on its manual clock:
// what each kind costs, the rows the rolls pick, ten draws in their order,
// the free draw of the local day, and the refusals that change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/base/ServerCodes.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/draw/DrawRoll.h"
#include "server/rules/task/TaskTesting.h"
#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRandom.h"

using namespace gameserver;

namespace {

constexpr int kTakeCard = kinds::action("take_card_new");
constexpr int kChainDraws = 3;

namespace role = keys::role;

const char* const kFriendPoints = role::kRelationPoints;
const char* const kDiamonds = role::kDiamonds;
const char* const kStone = role::kStone;

std::string drawParams(int kind, int id2) {
    return "{\"id\":" + std::to_string(kind) + ",\"id2\":" + std::to_string(id2) + "}";
}

class DrawRulesTest : public tasktesting::TaskRulesFixture {
protected:
    Json::Value draw(int kind, int id2 = 0) { return server.action(kTakeCard, drawParams(kind, id2)); }

    // The next roll of the role's draws is `roll`.
    void scriptRoll(int roll) {
        server.seed([roll](RoleEdit& edit) {
            RoleRandom(edit.state(), edit.account(), DrawRoll::kPurpose).setNext(static_cast<uint64_t>(roll));
        });
    }
    // The balances of the role.
    void fund(int64_t friendPoints, int64_t diamonds, int64_t stone) {
        server.seed([=](RoleEdit& edit) {
            edit.state().role.set(kFriendPoints, static_cast<Json::Int64>(friendPoints));
            edit.state().role.set(kDiamonds, static_cast<Json::Int64>(diamonds));
            edit.state().role.set(kStone, static_cast<Json::Int64>(stone));
        });
    }
    // Room for `free` more cards in the card bag.
    void bagRoom(int free) {
        server.seed([free](RoleEdit& edit) {
            edit.state().detail.set(keys::detail::kMaxCards, static_cast<int>(edit.state().cards.size()) + free);
        });
    }
    // How many of the thing a draw row gives the role holds: cards of the
    // card type, or the count of the chip's or item's stack.
    int held(const Json::Value& row) {
        const int object = GameTables::value(&row, "object_type");
        const int target = GameTables::value(&row, "take_target");
        int count = 0;
        server.peek([&](const RoleState& state) {
            const RecordList& list = target == 1 ? state.cards : target == 2 ? state.chips : state.items;
            for (const auto& [id, record] : list.records()) {
                if (target == 1)
                    count += record[keys::card::kType] == object ? 1 : 0;
                else if (record[keys::stack::kType] == object)
                    count += record[keys::stack::kCount].asInt();
            }
        });
        return count;
    }
    const Json::Value& row(int id) { return *server.tables().find("card_take_object", "id", id); }
    int64_t now() const { return server.now(); }
};

// Kind, the scripted roll, the row it picks, and the balance charged.
struct ScriptedDraw {
    int kind, roll, row;
    const char* balance;
    int price;
};

TEST_F(DrawRulesTest, AScriptedRollGivesItsRowAndChargesTheKindsPrice) {
    const ScriptedDraw cases[] = {
        {1, 0, 1, kFriendPoints, 10},     // the first card of the friend draw
        {1, 3999, 4, kFriendPoints, 10},  // two chips 601, the last roll of its row
        {1, 9999, 8, kFriendPoints, 10},  // an item 37, the last roll of all
        {2, 2399, 11, kDiamonds, 300},    //
        {2, 2400, 12, kDiamonds, 300},    // the first roll of the next row
        {2, 8700, 21, kDiamonds, 300},    // three items 39
        {3, 3600, 28, kStone, 100},       // ten chips 604
        {3, 3599, 27, kStone, 100},       //
        {100, 7199, 17, kDiamonds, 0},    // the free draw rolls kind 2's rows
    };
    fund(1000, 10000, 1000);
    int draws = count(kChainDraws);
    for (const ScriptedDraw& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " roll " + std::to_string(c.roll));
        scriptRoll(c.roll);
        const Json::Value before = server.role();
        const int had = held(row(c.row));
        const Json::Value reply = draw(c.kind);
        ASSERT_EQ(seeds::ret(reply), kRetOk) << JsonText::write(reply);
        EXPECT_EQ(reply[keys::reply::kDrawnRows], parsed("[" + std::to_string(c.row) + "]"));
        EXPECT_EQ(server.role()[c.balance], before[c.balance].asInt() - c.price);
        for (const char* other : {kFriendPoints, kDiamonds, kStone}) {
            if (other == c.balance) continue;
            EXPECT_EQ(server.role()[other], before[other]) << other;
        }
        const int given = row(c.row)["take_target"] == 1 ? 1 : row(c.row)["count"].asInt();
        EXPECT_EQ(held(row(c.row)), had + given);
        EXPECT_EQ(count(kChainDraws), ++draws);
    }
}

TEST_F(DrawRulesTest, TenDrawsCostAsThePanelsShowAndComeInDrawOrder) {
    const struct {
        int kind;
        const char* balance;
        int price;
    } cases[] = {{1, kFriendPoints, 100}, {2, kDiamonds, 2800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fund(c.price, c.price, 0);
        bagRoom(10);
        scriptRoll(1234);
        // The same stream on this side: the ten rolls the server makes.
        RoleState mirror;
        RoleRandom rolls(mirror, 0, DrawRoll::kPurpose);
        rolls.setNext(1234);
        Json::Value expected(Json::arrayValue);
        int cards = 0;
        for (int k = 0; k < 10; ++k) {
            const Json::Value* picked = DrawRoll::pick(server.tables(), c.kind, rolls.below(DrawRoll::kRange));
            ASSERT_NE(picked, nullptr);
            expected.append((*picked)["id"]);
            cards += (*picked)["take_target"] == 1 ? 1 : 0;
        }
        const int before = count(kChainDraws);
        const Json::Value stored = this->stored();
        const Json::Value reply = draw(c.kind, 1);
        ASSERT_EQ(seeds::ret(reply), kRetOk) << JsonText::write(reply);
        EXPECT_EQ(reply[keys::reply::kDrawnRows], expected);
        EXPECT_EQ(server.role()[c.balance], 0);
        EXPECT_EQ(count(kChainDraws), before + 10);
        EXPECT_EQ(this->stored()[keys::stored::kCards].size(), stored[keys::stored::kCards].size() + cards);
    }
}

TEST_F(DrawRulesTest, TheFreeDrawIsOnceALocalDay) {
    fund(0, 0, 0);
    const int64_t elevenPm = GameWorld::localDayStart(now()) + 23 * 3600;
    server.setNow(elevenPm);
    Json::Value reply = draw(100);
    ASSERT_EQ(seeds::ret(reply), kRetOk) << JsonText::write(reply);
    EXPECT_EQ(reply[keys::member::kDetail][keys::detail::kLastFreeDiamondTake], elevenPm);
    EXPECT_EQ(reply[keys::reply::kDrawnRows].size(), 1u);

    server.setNow(elevenPm + 3599);  // a second before midnight
    const Json::Value before = stored();
    EXPECT_EQ(draw(100), parsed(R"({"ret":100009})"));
    EXPECT_EQ(stored(), before);

    const int64_t midnight = nextMidnight(elevenPm);
    server.setNow(midnight);  // one hour on, not the 48 of the client's count-down
    reply = draw(100);
    ASSERT_EQ(seeds::ret(reply), kRetOk) << JsonText::write(reply);
    EXPECT_EQ(reply[keys::member::kDetail][keys::detail::kLastFreeDiamondTake], midnight);
    EXPECT_EQ(server.role()[kDiamonds], 0);
}

TEST_F(DrawRulesTest, ShortFundsAreRefusedWithNothingChanged) {
    const struct {
        int kind, id2;
        const char* balance;
        int price, ret;
    } cases[] = {
        {1, 0, kFriendPoints, 10, 100027}, {1, 1, kFriendPoints, 100, 100027}, {2, 0, kDiamonds, 300, 100002},
        {2, 1, kDiamonds, 2800, 100002},   {3, 0, kStone, 100, 100027},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(drawParams(c.kind, c.id2));
        fund(100000, 100000, 100000);
        server.seed([&](RoleEdit& edit) { edit.state().role.set(c.balance, c.price - 1); });
        const Json::Value before = stored();
        EXPECT_EQ(draw(c.kind, c.id2), parsed("{\"ret\":" + std::to_string(c.ret) + "}"));
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(DrawRulesTest, EveryDrawNeedsACardSlotBeforeItRolls) {
    fund(1000, 10000, 1000);
    const struct { int kind, id2, room; } refused[] = {{1, 0, 0}, {100, 0, 0}, {3, 0, 0}, {2, 1, 9}};
    for (const auto& c : refused) {
        SCOPED_TRACE(drawParams(c.kind, c.id2) + " room " + std::to_string(c.room));
        bagRoom(c.room);
        scriptRoll(9999);  // an item row of every kind: no card would come
        const Json::Value before = stored();
        EXPECT_EQ(draw(c.kind, c.id2), parsed(R"({"ret":100008})"));
        EXPECT_EQ(stored(), before);
    }
    bagRoom(10);
    const Json::Value reply = draw(2, 1);
    ASSERT_EQ(seeds::ret(reply), kRetOk) << JsonText::write(reply);
    EXPECT_EQ(reply[keys::reply::kDrawnRows].size(), 10u);
}

TEST_F(DrawRulesTest, ANewRolesFriendPointsPayTheGuidesTakeCard) {
    const int price = GameTables::value(server.tables().find("card_take", "id", 1), "cost");
    ASSERT_GT(price, 0);
    EXPECT_EQ(server.role()[kFriendPoints], price);
    scriptRoll(0);
    // take_card: the same number, no "id2", one draw.
    const Json::Value reply = server.action(kinds::action("take_card"), R"({"id":1})");
    ASSERT_EQ(seeds::ret(reply), kRetOk) << JsonText::write(reply);
    EXPECT_EQ(reply[keys::reply::kDrawnRows], parsed("[1]"));
    EXPECT_EQ(server.role()[kFriendPoints], 0);
    EXPECT_EQ(server.action(kTakeCard, R"({"id":1})"), parsed(R"({"ret":100027})"));
}

TEST_F(DrawRulesTest, BadParamsAreRefusedWithNothingChanged) {
    fund(100000, 100000, 100000);
    const char* const cases[] = {
        "{}",
        "[]",
        "{\"id\":0}",
        "{\"id\":4}",
        "{\"id\":-1}",
        "{\"id\":99}",
        "{\"id\":101}",
        "{\"id\":2147483648}",
        "{\"id\":1.5}",
        "{\"id\":\"1\"}",
        "{\"id\":[1]}",
        "{\"id\":1,\"id2\":2}",
        "{\"id\":1,\"id2\":-1}",
        "{\"id\":1,\"id2\":\"1\"}",
        "{\"id\":1,\"id2\":null}",
        "{\"id\":2,\"id2\":10}",
        "{\"id\":3,\"id2\":1}",    // the lucky draw is one at a time
        "{\"id\":100,\"id2\":1}",  // and so is the free one
    };
    const Json::Value before = stored();
    for (const char* params : cases) {
        SCOPED_TRACE(params);
        EXPECT_EQ(server.action(kTakeCard, params), parsed(R"({"ret":100022})"));
    }
    EXPECT_EQ(stored(), before);
}

}  // namespace
