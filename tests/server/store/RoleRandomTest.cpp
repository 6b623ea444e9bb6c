// The server's random source: a stream per role and purpose whose state is
// saved with the role, so a restarted server goes on instead of rolling
// the same numbers again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/store/RecordKeys.h"
#include "server/store/RoleRandom.h"
#include "server/store/Store.h"
#include "support/TempDir.h"

using namespace gameserver;

namespace {

constexpr const char* kDrop = "drop";

std::vector<uint64_t> draws(RoleState& role, int64_t account, const char* purpose, int count) {
    RoleRandom random(role, account, purpose);
    std::vector<uint64_t> values;
    for (int k = 0; k < count; ++k) values.push_back(random.next());
    return values;
}

}  // namespace

TEST(RoleRandomTest, ARestartedServerGoesOnWhereTheSavedStreamStopped) {
    TempDir dir;
    Store store;
    std::string error;
    ASSERT_TRUE(store.open(dir.path(), error)) << error;
    const std::string name = "Hero";

    RoleState uninterrupted;
    const std::vector<uint64_t> expected = draws(uninterrupted, 7, RoleRandom::kBattleSeed, 6);

    RoleState role;
    const std::vector<uint64_t> before = draws(role, 7, RoleRandom::kBattleSeed, 3);
    ASSERT_TRUE(store.saveRole(7, role, &name));
    std::optional<RoleState> loaded = store.loadRole(7);
    ASSERT_TRUE(loaded.has_value());
    const std::vector<uint64_t> after = draws(*loaded, 7, RoleRandom::kBattleSeed, 3);

    EXPECT_EQ(std::vector<uint64_t>(expected.begin(), expected.begin() + 3), before);
    EXPECT_EQ(std::vector<uint64_t>(expected.begin() + 3, expected.end()), after);
    // Two sources of one purpose at once go on from each other's draws.
    RoleState twice;
    RoleRandom first(twice, 7, RoleRandom::kBattleSeed);
    RoleRandom second(twice, 7, RoleRandom::kBattleSeed);
    EXPECT_EQ((std::vector<uint64_t>{first.next(), second.next(), first.next()}),
              std::vector<uint64_t>(expected.begin(), expected.begin() + 3));
}

TEST(RoleRandomTest, RolesAndPurposesEachHaveTheirOwnStream) {
    RoleState role;
    const std::vector<uint64_t> seeds = draws(role, 7, RoleRandom::kBattleSeed, 4);
    RoleState other;
    EXPECT_NE(draws(other, 8, RoleRandom::kBattleSeed, 4), seeds);
    // Drawing for one purpose leaves another's stream where it was.
    RoleState fresh;
    EXPECT_EQ(draws(role, 7, kDrop, 4), draws(fresh, 7, kDrop, 4));
    EXPECT_NE(draws(fresh, 7, kDrop, 4), seeds);
    EXPECT_EQ(role.meta.value().size(), 2u);  // one state per purpose
}

TEST(RoleRandomTest, BoundedDrawsCoverTheRangeAndStayInIt) {
    const struct {
        int bound;
        std::set<int> reached;
    } cases[] = {{-3, {0}}, {0, {0}}, {1, {0}}, {2, {0, 1}}, {6, {0, 1, 2, 3, 4, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound);
        RoleState role;
        RoleRandom random(role, 7, kDrop);
        std::set<int> reached;
        for (int k = 0; k < 200; ++k) reached.insert(random.below(c.bound));
        EXPECT_EQ(reached, c.reached);
    }
    RoleState role;
    RoleRandom random(role, 7, kDrop);
    int least = 10000, most = -1;
    for (int k = 0; k < 20000; ++k) {
        const int roll = random.below(10000);
        least = std::min(least, roll);
        most = std::max(most, roll);
    }
    EXPECT_GE(least, 0);
    EXPECT_LT(most, 10000);
    EXPECT_GT(most, 9900);  // the whole range, not a corner of it
    EXPECT_LT(least, 100);
}

TEST(RoleRandomTest, AScriptedNextDrawComesOutAndTheStreamGoesOnFromIt) {
    const uint64_t values[] = {0, 1, 9999, 0x8000000000000000ULL, ~0ULL, 0x0123456789abcdefULL};
    for (const uint64_t value : values) {
        SCOPED_TRACE(value);
        RoleState role;
        RoleRandom random(role, 7, kDrop);
        random.next();
        random.setNext(value);
        EXPECT_EQ(random.next(), value);
        // Scripted twice from the same value, the draws after it agree.
        RoleState again;
        RoleRandom other(again, 8, kDrop);
        other.setNext(value);
        other.next();
        EXPECT_EQ(other.next(), random.next());
    }
    RoleState role;
    RoleRandom random(role, 7, kDrop);
    random.setNext(123456 * 10000ULL + 4321);
    EXPECT_EQ(random.below(10000), 4321);
}
