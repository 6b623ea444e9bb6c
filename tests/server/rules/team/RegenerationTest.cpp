// Stamina and activity coming back with time on the bundled server: credited
// by the action that follows, at login, and never by a query, over loopback
// against its store.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/base/ServerCodes.h"
#include "server/rules/KindNumbers.h"
#include "server/store/RecordKeys.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {

namespace role = keys::role;
namespace detail = keys::detail;
namespace member = keys::member;

constexpr int kRoleDetail = kinds::query("role_detail");
constexpr int kAddStamina = kinds::action("add_stamina");
// An action that touches neither value: it stores the guide checkpoint.
constexpr int kGuide = kinds::action("set_new_guide_value");
constexpr const char* kGuideParams = R"({"id":1})";

// A value that comes back with time: its key and cap in the role, its check
// time in the detail.
struct Regained {
    const char* name;
    const char* value;
    const char* cap;
    const char* checked;
};
constexpr Regained kStamina{"stamina", role::kStamina, role::kMaxStamina, detail::kLastCheckStamina};
constexpr Regained kActivity{"activity", role::kActivity, role::kMaxActivity, detail::kLastCheckActivity};

// A logged-in new role.
class RegenerationTest : public ServerThreadTest {
protected:
    void SetUp() override { ASSERT_TRUE(server.newRole()); }

    // The value at `value` of `cap`, checked now; the role's diamonds at `diamonds`.
    void seed(const Regained& regained, int value, int cap, int diamonds = 0) {
        const Json::Int64 now = server.now();
        server.seed([&](RoleEdit& edit) {
            edit.state().role.set(regained.value, value);
            edit.state().role.set(regained.cap, cap);
            edit.state().role.set(role::kDiamonds, diamonds);
            edit.state().detail.set(regained.checked, now);
        });
    }
    void later(int64_t seconds) { server.setNow(server.now() + seconds); }

    // What the queries say now.
    int value(const Regained& regained) { return server.role()[regained.value].asInt(); }
    int64_t checked(const Regained& regained) {
        return server.query(kRoleDetail)[member::kDetail][regained.checked].asInt64();
    }

    RulesServer server;
};

TEST_F(RegenerationTest, EachWholePeriodSinceTheCheckGivesAPointUpToTheCap) {
    struct Case {
        const Regained& regained;
        int value, cap;
        int64_t since;  // seconds since the check
        int expected;
        int64_t moved;  // how far the check time moves on; -1: to now
    };
    const Case cases[] = {
        {kStamina, 10, 30, 1250, 12, 1200},  {kStamina, 10, 30, 599, 10, 0},    {kStamina, 10, 30, 600, 11, 600},
        {kStamina, 29, 30, 1250, 30, -1},    {kStamina, 0, 30, 100000, 30, -1}, {kStamina, 30, 30, 100, 30, -1},
        {kStamina, 40, 30, 5000, 40, -1},  // a purchase lifted it past the cap
        {kActivity, 10, 30, 1250, 12, 1200}, {kActivity, 29, 30, 1250, 30, -1}, {kActivity, 40, 30, 5000, 40, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.regained.name) + " " + std::to_string(c.value) + "/" + std::to_string(c.cap) +
                     " checked " + std::to_string(c.since) + " s ago");
        seed(c.regained, c.value, c.cap);
        const int64_t check = server.now();
        later(c.since);
        const int64_t expectedCheck = c.moved < 0 ? server.now() : check + c.moved;

        const Json::Value data = server.action(kGuide, kGuideParams);
        ASSERT_EQ(seeds::ret(data), kRetOk) << JsonText::write(data);
        // The change set carries each value with its check time.
        const Json::Value& roleChanges = data[member::kRole];
        const Json::Value& detailChanges = data[member::kDetail];
        if (c.expected != c.value)
            EXPECT_EQ(roleChanges[c.regained.value], c.expected);
        else
            EXPECT_FALSE(roleChanges.isMember(c.regained.value));
        if (expectedCheck != check)
            EXPECT_EQ(detailChanges[c.regained.checked].asInt64(), expectedCheck);
        else
            EXPECT_FALSE(detailChanges.isMember(c.regained.checked));

        EXPECT_EQ(value(c.regained), c.expected);
        EXPECT_EQ(checked(c.regained), expectedCheck);
    }
}

TEST_F(RegenerationTest, QueriesAndRefusedActionsCreditNothing) {
    for (const Regained* regained : {&kStamina, &kActivity}) {
        SCOPED_TRACE(regained->name);
        seed(*regained, 10, 30);
        const int64_t check = server.now();
        later(1250);
        // The role and its detail read as saved, the one with the other.
        for (int asked = 0; asked < 2; ++asked) {
            EXPECT_EQ(value(*regained), 10);
            EXPECT_EQ(checked(*regained), check);
        }
        // Without diamonds the purchase is refused, and its credit with it.
        EXPECT_EQ(server.action(kAddStamina), parsed(R"({"ret":100002})"));
        EXPECT_EQ(value(*regained), 10);
        EXPECT_EQ(checked(*regained), check);

        ASSERT_EQ(seeds::ret(server.action(kGuide, kGuideParams)), kRetOk);
        EXPECT_EQ(value(*regained), 12);
        EXPECT_EQ(checked(*regained), check + 1200);
    }
}

TEST_F(RegenerationTest, TwoActionsInOnePeriodCreditItOnce) {
    seed(kStamina, 10, 30);
    const int64_t check = server.now();
    later(1250);
    ASSERT_EQ(seeds::ret(server.action(kGuide, kGuideParams)), kRetOk);
    ASSERT_EQ(value(kStamina), 12);

    later(549);  // 1799 s: the third period is not over
    const Json::Value data = server.action(kGuide, kGuideParams);
    ASSERT_EQ(seeds::ret(data), kRetOk);
    EXPECT_FALSE(data[member::kRole].isMember(role::kStamina));
    EXPECT_FALSE(data[member::kDetail].isMember(detail::kLastCheckStamina));
    EXPECT_EQ(value(kStamina), 12);
    EXPECT_EQ(checked(kStamina), check + 1200);

    later(1);
    ASSERT_EQ(seeds::ret(server.action(kGuide, kGuideParams)), kRetOk);
    EXPECT_EQ(value(kStamina), 13);
    EXPECT_EQ(checked(kStamina), check + 1800);
}

TEST_F(RegenerationTest, ALoginCreditsAndSavesWhatARestartDoesNotCreditAgain) {
    seed(kStamina, 10, 30);
    const int64_t check = server.now();
    later(1250);
    server.reconnect();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    EXPECT_EQ(value(kStamina), 12);
    EXPECT_EQ(checked(kStamina), check + 1200);

    // The credit was saved with its check time: a new server on the same
    // store, its login and an action at the same moment add nothing.
    server.restart();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    ASSERT_EQ(seeds::ret(server.action(kGuide, kGuideParams)), kRetOk);
    EXPECT_EQ(value(kStamina), 12);
    EXPECT_EQ(checked(kStamina), check + 1200);

    later(550);  // 1800 s since the first check
    server.restart();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    EXPECT_EQ(value(kStamina), 13);
    EXPECT_EQ(checked(kStamina), check + 1800);
}

TEST_F(RegenerationTest, APurchaseAddsToTheCreditedValue) {
    seed(kStamina, 29, 30, 1000);
    later(1250);
    const Json::Value data = server.action(kAddStamina);
    ASSERT_EQ(seeds::ret(data), kRetOk) << JsonText::write(data);
    // The point that came back first, then the 60 bought: past the cap,
    // so the count waits until the value drops below it.
    EXPECT_EQ(data[member::kRole][role::kStamina], 90);
    EXPECT_EQ(data[member::kDetail][detail::kLastCheckStamina].asInt64(), server.now());
    EXPECT_EQ(value(kStamina), 90);
}

}  // namespace
