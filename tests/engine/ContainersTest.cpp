/*
 * Checks the engine's reference counting and the containers built on it. Objects from make or
 * create start with one count that the autorelease pool holds until it drains, while those from
 * new belong to the caller. The tests read reference counts directly or watch a counter that a
 * probe raises when destroyed. The array and dictionary tests then check that containers hold
 * counts on their elements, how they find and order them, and how they refuse bad arguments.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"

using lumen::Array;
using lumen::Dictionary;
using lumen::Integer;
using lumen::Ref;
using lumen::RefGuard;
using lumen::RefPtr;

namespace {

// Counts destructions so tests can see exactly when an object goes.
class Probe : public Ref {
public:
    // The counter must outlive the probe, so tests declare it first.
    explicit Probe(int* deaths) : deaths_(deaths) {}

protected:
    // Protected, so a probe goes only through its last release and not by a direct delete.
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_;
};

// For arrays of Integer only: as gives null for another type, and value() would be called on it.
std::vector<int> values(const Array* array) {
    std::vector<int> out;
    for (Ref* item : *array) out.push_back(lumen::as<Integer>(item)->value());
    return out;
}

}  // namespace

using ContainersTest = EngineTest;

TEST_F(ContainersTest, AutoreleasedObjectsLiveUntilThePoolDrains) {
    int deaths = 0;
    lumen::make<Probe>(&deaths);
    Probe* kept = lumen::make<Probe>(&deaths);
    // A second count beside the pool's, so this probe survives the drain while the first one goes.
    kept->retain();
    EXPECT_EQ(deaths, 0);
    engine().step(0);  // the frame step drains the pool
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->refCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(ContainersTest, GuardKeepsAnObjectReleasedInsideTheScope) {
    int deaths = 0;
    Probe* probe = new Probe(&deaths);
    {
        // The guard's count makes two. The release below leaves one, and the end of the scope
        // drops it.
        RefGuard guard(probe);
        probe->release();  // the owner lets go during "its callback"
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(ContainersTest, RetainedMemberHoldsOneCount) {
    Integer* value = Integer::create(5);
    {
        RefPtr<Integer> member = value;
        RefPtr<Integer> copy = member;
        // One count from the pool, one from each of the two RefPtrs.
        EXPECT_EQ(value->refCount(), 3u);
        member = nullptr;
        EXPECT_EQ(value->refCount(), 2u);
    }
    EXPECT_EQ(value->refCount(), 1u);
}

TEST_F(ContainersTest, ArrayRetainsAndEditsByIdentity) {
    Array* array = Array::create();
    Integer* a = Integer::create(1);
    Integer* b = Integer::create(2);
    Integer* twin = Integer::create(2);  // equal value, another object
    array->append(a);
    array->append(b);
    array->insert(Integer::create(0), 0);
    array->append(a);
    EXPECT_EQ(values(array), (std::vector<int>{0, 1, 2, 1}));
    // The array holds the same object twice and counts it twice; the pool's count makes three.
    EXPECT_EQ(a->refCount(), 3u);

    // Elements are compared by pointer, so an object with an equal value is not found.
    EXPECT_FALSE(array->remove(twin));
    EXPECT_EQ(array->indexOf(b), 2u);
    EXPECT_FALSE(array->contains(twin));
    EXPECT_TRUE(array->remove(a));  // the first match only
    EXPECT_EQ(values(array), (std::vector<int>{0, 2, 1}));
    // From 0, 2, 1 this gives 9, 2, 1, and removing index 1 then leaves 9, 1.
    EXPECT_TRUE(array->replaceAt(0, Integer::create(9)));
    EXPECT_TRUE(array->removeAt(1));
    EXPECT_EQ(values(array), (std::vector<int>{9, 1}));
    EXPECT_EQ(array->last(), a);
    EXPECT_EQ(array->at<Integer>(0)->value(), 9);
}

TEST_F(ContainersTest, ArrayRefusesNullAndBadIndexes) {
    Array* array = Array::create();
    log_.expectCheck("Array.cpp", "append");
    EXPECT_FALSE(array->append(nullptr));
    // Two refusals follow: a null element, and index 2 in an array that is still empty.
    log_.expectCheck("Array.cpp", "insert", 2);
    EXPECT_FALSE(array->insert(nullptr, 0));
    EXPECT_FALSE(array->insert(Integer::create(1), 2));
    log_.expectCheck("Array.cpp", "removeAt");
    EXPECT_FALSE(array->removeAt(0));
    log_.expectCheck("Array.cpp", "at");
    EXPECT_EQ(array->at(3), nullptr);
    EXPECT_EQ(array->last(), nullptr);  // an empty array has no last element: not a broken contract
    EXPECT_EQ(array->count(), 0u);
}

TEST_F(ContainersTest, ArrayReleasesItsElementsWhenItGoes) {
    int deaths = 0;
    // Made with new, so that the release below drops the only count. From create, the pool would
    // hold one as well.
    Array* array = new Array();
    array->append(lumen::make<Probe>(&deaths));
    array->append(lumen::make<Probe>(&deaths));
    // Takes away the pool's counts, which leaves the array as the probes' only owner.
    engine().drainPool();
    EXPECT_EQ(deaths, 0);
    array->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(ContainersTest, DictionaryKeepsInsertionOrderAndMovesReplacedKeysToTheEnd) {
    Dictionary* dict = Dictionary::create();
    Integer* old = Integer::create(1);
    dict->set("10", old);
    dict->set("2", Integer::create(2));
    dict->set("7", Integer::create(7));
    EXPECT_EQ(dict->keys(), (std::vector<std::string>{"10", "2", "7"}));
    EXPECT_EQ(old->refCount(), 2u);

    // Replacing a value takes the key out of its old place and adds it at the end, so "10" goes
    // from first to last.
    dict->set("10", Integer::create(100));
    EXPECT_EQ(dict->keys(), (std::vector<std::string>{"2", "7", "10"}));
    EXPECT_EQ(old->refCount(), 1u);  // the replaced value was released
    EXPECT_EQ(dict->get<Integer>("10")->value(), 100);

    EXPECT_TRUE(dict->remove("2"));
    EXPECT_FALSE(dict->remove("2"));
    EXPECT_EQ(dict->get("2"), nullptr);
    // An integer key is turned into its decimal string, so both calls find the same entry.
    EXPECT_EQ(dict->get(Dictionary::key(7)), dict->get("7"));
    std::vector<std::string> walked;
    for (const auto& entry : *dict) walked.push_back(entry.first);
    EXPECT_EQ(walked, (std::vector<std::string>{"7", "10"}));
    log_.expectCheck("Dictionary.cpp", "set");
    EXPECT_FALSE(dict->set("x", nullptr));
    EXPECT_EQ(dict->count(), 2u);
}

TEST_F(ContainersTest, ExactTypeTestIsNullSafe) {
    Ref* boxed = lumen::String::create("x");
    EXPECT_NE(lumen::as<lumen::String>(boxed), nullptr);
    EXPECT_EQ(lumen::as<Integer>(boxed), nullptr);
    EXPECT_EQ(lumen::as<Integer>(nullptr), nullptr);
    // Only the exact type matches: a Double is not converted to a Float.
    EXPECT_EQ(lumen::as<lumen::Float>(lumen::Double::create(1.0)), nullptr);
}
