// A role holds one stack of each item type, which is the stack the item
// popups read: credits add to it, and the stacks of a role saved before
// with several of one type become one when the type is next credited or
// spent.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"
#include "server/rules/KindNumbers.h"
#include "server/store/RoleRecords.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {

constexpr int kItemList = kinds::query("role_item_list");
constexpr int kSellItem = kinds::action("sell_item");
constexpr int kMaterial = 39, kOther = 42;

struct Held {
    int type, count;
};

class RoleRecordsStackTest : public ServerThreadTest {
protected:
    void SetUp() override { ASSERT_TRUE(server.newRole()); }

    // Stack id -> (type, count), as the client's item list says.
    std::map<int, std::pair<int, int>> stacks() {
        std::map<int, std::pair<int, int>> held;
        for (const Json::Value& item : server.list(kItemList, "game_item"))
            held[item["0"].asInt()] = {item["2"].asInt(), item["3"].asInt()};
        return held;
    }

    RulesServer server;
};

TEST_F(RoleRecordsStackTest, EveryCreditOfATypeEndsInItsOneStack) {
    const struct Case {
        const char* name;
        std::vector<Held> before;   // separate stacks, as a role saved before may hold
        std::vector<Held> credits;  // in one action
        int sum;
    } cases[] = {
        {"a new type", {}, {{kMaterial, 3}}, 3},
        {"a type the role holds", {{kMaterial, 4}}, {{kMaterial, 3}}, 7},
        {"two credits of one type in one action", {}, {{kMaterial, 2}, {kMaterial, 5}}, 7},
        {"two credits of a type the role holds", {{kMaterial, 1}}, {{kMaterial, 2}, {kMaterial, 5}}, 8},
        {"a role saved with two stacks of the type", {{kMaterial, 3}, {kMaterial, 4}}, {{kMaterial, 2}}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int last = 0, other = 0, credited = 0;
        server.seed([&](RoleEdit& e) {
            seeds::dropItems(e);
            other = seeds::items(e, kOther, 2);
            for (const Held& h : c.before) last = seeds::separateItems(e, h.type, h.count);
            for (const Held& h : c.credits) credited = seeds::items(e, h.type, h.count);
        });
        using Stacks = std::map<int, std::pair<int, int>>;
        EXPECT_EQ(stacks(), (Stacks{{other, {kOther, 2}}, {credited, {kMaterial, c.sum}}}));
        // The stack the role had (the last one, which the client reads) is the one kept.
        if (last != 0) {
            EXPECT_EQ(credited, last);
        }
    }
}

TEST_F(RoleRecordsStackTest, ARoleSavedWithTwoStacksOfATypeSpendsTheirSumAndKeepsTheLast) {
    int first = 0, last = 0;
    server.seed([&](RoleEdit& e) {
        seeds::dropItems(e);
        first = seeds::separateItems(e, kMaterial, 3);
        last = seeds::separateItems(e, kMaterial, 4);
    });
    const int gold = server.role()["9"].asInt();

    Json::Value params(Json::objectValue);
    params["id"] = first;
    params["id2"] = 1;
    const Json::Value data = server.action(kSellItem, params);
    ASSERT_EQ(seeds::ret(data), kRetOk) << JsonText::write(data);
    EXPECT_EQ(data["list_item"]["_del"], parsed("[" + std::to_string(first) + "]"));
    EXPECT_EQ(data["list_item"]["_mod"], parsed("[" + std::to_string(last) + "]"));
    EXPECT_EQ(stacks(), (std::map<int, std::pair<int, int>>{{last, {kMaterial, 6}}}));
    EXPECT_EQ(server.role()["9"].asInt(), gold + 300);
}

}  // namespace
