// The server's record lists with their change sets, and the store's
// all-or-nothing saves.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "server/store/RecordKeys.h"
#include "server/store/RecordList.h"
#include "server/store/RoleRecords.h"
#include "server/store/Store.h"
#include "support/TempDir.h"

using namespace gameserver;

namespace {
// Account 7 and type 31 are fixed, so records made here differ only in id and count. The count
// lands under key "3", which is why the tests below write and read ["3"] directly.
Json::Value record(int id, int count) {
    return RoleRecords::record(
        {{keys::stack::kId, id}, {keys::stack::kAccount, 7}, {keys::stack::kType, 31}, {keys::stack::kCount, count}});
}

// Json arrays compare element by element, so an expected set built here also fixes the order of
// the ids.
Json::Value ids(std::initializer_list<int> list) {
    Json::Value array(Json::arrayValue);
    for (int id : list) array.append(id);
    return array;
}
}  // namespace

// Record by record: 1 is modified, 2 removed, 3 removed and added again, 4 added and then
// modified, 5 added and then removed. The net effect counts, not the calls, so 1 and 3 are
// modified, 2 is deleted, 4 is added, and 5 appears nowhere.
TEST(RecordListTest, TheChangeSetSaysWhatTheClientMustFetchOrDrop) {
    RecordList list;
    list.add(record(1, 5));
    list.add(record(2, 5));
    list.add(record(3, 5));
    // Makes records 1 to 3 the state the client already has. Without this they would still count
    // as new, and removing 2 would leave nothing to report.
    list.clearChanges();
    EXPECT_TRUE(list.changeSet().empty());

    (*list.modify(1))["3"] = 4;
    list.remove(2);
    list.add(record(4, 1));
    list.add(record(5, 1));
    list.remove(5);  // never reached the client: nothing to say
    list.remove(3);
    list.add(record(3, 9));      // gone and back: a change of the record
    (*list.modify(4))["3"] = 2;  // still new
    // An id the list does not hold gives null and leaves no trace: 99 is in none of the sets
    // below.
    EXPECT_EQ(list.modify(99), nullptr);

    const Json::Value set = list.changeSet();
    EXPECT_EQ(set["_add"], ids({4}));
    EXPECT_EQ(set["_del"], ids({2}));
    EXPECT_EQ(set["_mod"], ids({1, 3}));
    EXPECT_TRUE(set["_chgs"].isObject());  // the client reads "_mod" only with it
    EXPECT_EQ(list.find(4)->get("3", 0), 2);
}

// A store, open, in a folder of the test's own.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running against a store that did not
        // open.
        ASSERT_TRUE(store.open(dir.path(), error)) << error;
    }
    // Declared before the store because members are destroyed in reverse order: the store goes
    // first, while its folder still exists.
    TempDir dir;
    Store store;
};

TEST_F(StoreTest, ASaveIsAllOrNothing) {
    const int64_t first = store.accountForTicket("a");
    const int64_t second = store.accountForTicket("b");
    // 0 is what accountNamed() gives for "nobody", so a real account must have another number.
    ASSERT_NE(first, 0);
    EXPECT_EQ(store.accountForTicket("a"), first);
    EXPECT_NE(second, first);

    RoleState role;
    role.role.reset(RoleRecords::record(
        {{keys::role::kId, 1}, {keys::role::kAccount, 1}, {keys::role::kName, "Name"}, {keys::role::kLevel, 1}}));
    role.items.add(record(1, 5));
    const std::string name = "Name";
    ASSERT_TRUE(store.saveRole(first, role, &name));
    EXPECT_TRUE(store.nameTaken("Name"));

    // The second role wants the same name: the whole save is refused, its
    // records included.
    RoleState other;
    // The same record id as the first role's but with another count, so records that leaked from
    // the refused save would show, either as a role of the second account or as a 9 in the first
    // one.
    other.items.add(record(1, 9));
    EXPECT_FALSE(store.saveRole(second, other, &name));
    EXPECT_FALSE(store.loadRole(second).has_value());

    const auto loaded = store.loadRole(first);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->role.value()["2"], "Name");
    ASSERT_NE(loaded->items.find(1), nullptr);
    EXPECT_EQ((*loaded->items.find(1))["3"], 5);
    // Filling the lists from storage must not count as changing them, or a freshly loaded role
    // would look as if it needed saving.
    EXPECT_FALSE(loaded->changed());

    // Removed records stay removed.
    RoleState changed = *loaded;
    changed.items.remove(1);
    // No name is passed this time, and the save goes through on the records alone.
    ASSERT_TRUE(store.saveRole(first, changed));
    EXPECT_EQ(store.loadRole(first)->items.size(), 0u);
}

TEST_F(StoreTest, TwoRolesAreSavedTogetherOrNotAtAll) {
    const int64_t first = store.accountForTicket("a");
    const int64_t second = store.accountForTicket("b");
    const int64_t third = store.accountForTicket("c");
    const std::string firstName = "First", secondName = "Second";
    RoleState role;
    role.items.add(record(1, 5));
    ASSERT_TRUE(store.saveRoles({{first, &role, &firstName}, {second, &role, &secondName}}));
    // The third account exists through its ticket but has no saved role, so it is not listed.
    EXPECT_EQ(store.roleAccounts(), (std::vector<int64_t>{first, second}));

    // The second of the pair fails (its name is taken): the first one's
    // change is not kept either.
    RoleState changed = *store.loadRole(first);
    (*changed.items.modify(1))["3"] = 9;
    // The good entry comes first on purpose: its count of 9 may already have been written when the
    // second entry fails, and must then be undone. A null name means this save claims none.
    EXPECT_FALSE(store.saveRoles({{first, &changed, nullptr}, {third, &role, &secondName}}));
    EXPECT_EQ((*store.loadRole(first)->items.find(1))["3"], 5);
    EXPECT_FALSE(store.loadRole(third).has_value());
}

TEST_F(StoreTest, NamesAreFoundByTheTextTheyHoldAsItStands) {
    const RoleState role;
    std::map<std::string, int64_t> accounts;
    // The names come in pairs that differ only where "%" or "_" would act as a wildcard: read as a
    // pattern, "a_b" would also find "axb", and "0%_" would also find "100x sure".
    for (const std::string name : {"100%_sure", "100x sure", "a_b", "axb", "O'Neil", "mixed%Case"}) {
        accounts[name] = store.accountForTicket(name);
        ASSERT_TRUE(store.saveRole(accounts[name], role, &name));
    }
    const struct {
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        {"%", {"100%_sure", "mixed%Case"}},
        {"_", {"100%_sure", "a_b"}},
        {"0%_", {"100%_sure"}},
        {"a_b", {"a_b"}},
        {"'", {"O'Neil"}},
        {"%case", {}},  // letters are matched as they are
        {"x' OR '1'='1", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int64_t> expected;
        // The expected accounts follow the order in which the names were saved, and the vector
        // comparison holds the store to that order.
        for (const std::string& name : c.found) expected.push_back(accounts[name]);
        EXPECT_EQ(store.accountsNamedWith(c.text, 10), expected);
    }
    // "100x sure" and "mixed%Case" hold an "s" too, so the limit of 1 cuts three matches down to
    // the first.
    EXPECT_EQ(store.accountsNamedWith("s", 1), std::vector<int64_t>{accounts["100%_sure"]});  // the limit
    EXPECT_EQ(store.accountNamed("a_b"), accounts["a_b"]);
    // The lookup of one name takes the whole name: neither a part of it nor a wildcard finds
    // "a_b".
    EXPECT_EQ(store.accountNamed("a%"), 0);
}
