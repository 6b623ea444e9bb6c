/*
 * Sorts arrays of boxed integers with CollectionsUtil::sortArray and compares the result with
 * std::sort. Beyond the order, the tests check that the array still holds the same objects, by
 * comparing its element pointers before and after. The fixture's make() builds an array and
 * remembers its elements, and checked() wraps a comparator to count calls on anything else. A
 * checked comparator therefore has to be used with the array made last.
 */
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Util/CollectionsUtil.h"
#include "support/EngineTest.h"

using lumen::Array;
using lumen::as;
using lumen::Integer;
using lumen::Ref;

namespace {

int value(Ref* item) { return as<Integer>(item)->value(); }

bool ascending(Ref* a, Ref* b) { return value(a) < value(b); }

std::vector<int> values(const Array* array) {
    std::vector<int> out;
    for (Ref* item : *array) out.push_back(value(item));
    return out;
}

// Orders by address, not by value, so two snapshots are equal exactly when they hold the same
// objects the same number of times. Values alone would not show one of two equal numbers being
// lost and the other doubled.
std::vector<Ref*> sortedPointers(const Array* array) {
    std::vector<Ref*> out(array->begin(), array->end());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// An array of boxed integers, and a comparator wrapper that notes any call
// with something that is not one of the array's elements (a scan that ran
// past either end).
class CollectionsUtilTest : public EngineTest {
protected:
    Array* make(const std::vector<int>& numbers) {
        Array* array = Array::create();
        for (int n : numbers) array->append(Integer::create(n));
        // Replaces the previous set, so elements of an earlier array count as strays from here on.
        members_ = std::set<Ref*>(array->begin(), array->end());
        return array;
    }

    CollectionsUtil::Compare checked(CollectionsUtil::Compare compare) {
        // Looks the members up at call time and not when the wrapper is made. It keeps a pointer
        // to the fixture and must not outlive it.
        return [this, compare](Ref* a, Ref* b) {
            // Tested before the real comparator runs, since that one would read a value through
            // the stray pointer.
            if (members_.count(a) == 0 || members_.count(b) == 0) {
                ++strayCalls_;
                return false;
            }
            return compare(a, b);
        };
    }

    std::set<Ref*> members_;
    int strayCalls_ = 0;
};

TEST_F(CollectionsUtilTest, EmptyAndSingleArraysAreLeftAlone) {
    Array* empty = make({});
    CollectionsUtil::sortArray(empty, checked(ascending));
    EXPECT_EQ(empty->count(), 0u);

    Array* one = make({5});
    Ref* only = one->at(0);
    CollectionsUtil::sortArray(one, [](Ref*, Ref*) { return true; });
    ASSERT_EQ(one->count(), 1u);
    EXPECT_EQ(one->at(0), only);

    // A null array or a null comparator makes the call do nothing.
    CollectionsUtil::sortArray(nullptr, ascending);
    CollectionsUtil::sortArray(one, nullptr);
    EXPECT_EQ(one->at(0), only);
}

TEST_F(CollectionsUtilTest, SortsEveryShapeOfInput) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Shape {
        const char* name;
        // Gives element i of n. These are plain function pointers, which cannot capture, so the
        // generator is passed in. The organ pipe rises and falls: for n = 5 it gives 0, 1, 2, 2,
        // 1.
        int (*make)(int i, int n, std::mt19937& random);
    };
    const Shape shapes[] = {
        {"ascending", [](int i, int, std::mt19937&) { return i; }},
        {"descending", [](int i, int n, std::mt19937&) { return n - i; }},
        {"all equal", [](int, int, std::mt19937&) { return 4; }},
        {"three values", [](int i, int, std::mt19937&) { return i % 3; }},
        {"organ pipe", [](int i, int n, std::mt19937&) { return std::min(i, n - i); }},
        {"random", [](int, int, std::mt19937& r) { return static_cast<int>(r() % 1000) - 500; }},
        {"few random", [](int, int, std::mt19937& r) { return static_cast<int>(r() % 4); }},
    };
    for (int n : {2, 3, 5, 16, 17, 18, 33, 100, 1000}) {
        for (const auto& shape : shapes) {
            SCOPED_TRACE(testing::Message() << shape.name << ", " << n << " elements");
            std::vector<int> numbers;
            for (int i = 0; i < n; ++i) numbers.push_back(shape.make(i, n, random));
            Array* array = make(numbers);
            const std::vector<Ref*> before = sortedPointers(array);

            CollectionsUtil::sortArray(array, checked(ascending));

            std::sort(numbers.begin(), numbers.end());
            EXPECT_EQ(values(array), numbers);
            EXPECT_EQ(sortedPointers(array), before);
            // The count is not reset between shapes, so a stray call also fails the shapes that
            // follow it.
            EXPECT_EQ(strayCalls_, 0);
        }
    }
}

TEST_F(CollectionsUtilTest, TheComparatorDecidesTheOrder) {
    Array* array = make({3, -1, 4, 1, -5, 9, 2, 6});
    CollectionsUtil::sortArray(array, [](Ref* a, Ref* b) { return value(a) > value(b); });
    EXPECT_EQ(values(array), (std::vector<int>{9, 6, 4, 3, 2, 1, -1, -5}));
}

TEST_F(CollectionsUtilTest, SortingKeepsTheArraysReferences) {
    Array* array = make({3, 1, 2});
    std::map<Ref*, unsigned> counts;
    for (Ref* item : *array) counts[item] = item->refCount();
    Ref* three = array->at(0);
    CollectionsUtil::sortArray(array, ascending);
    EXPECT_EQ(array->at(2), three);
    // The sort may move references around but must neither gain nor drop one, so each element is
    // checked against its own earlier count.
    for (Ref* item : *array) EXPECT_EQ(item->refCount(), counts[item]);
}

// Comparators such as "always true" or "less or equal" break the strict ordering that std::sort
// demands, where they would be undefined behaviour. Here the order may come out arbitrary, but the
// elements must survive and the scans must stay inside the array.
TEST_F(CollectionsUtilTest, AnInconsistentComparatorNeitherCrashesNorLosesElements) {
    std::mt19937 coin(11);
    struct Comparator {
        const char* name;
        CollectionsUtil::Compare compare;
    };
    const Comparator comparators[] = {
        {"always true", [](Ref*, Ref*) { return true; }},
        {"always false", [](Ref*, Ref*) { return false; }},
        {"less or equal", [](Ref* a, Ref* b) { return value(a) <= value(b); }},
        {"random", [&coin](Ref*, Ref*) { return (coin() & 1u) != 0; }},
    };
    for (const auto& comparator : comparators) {
        for (int n : {17, 100, 1000}) {
            SCOPED_TRACE(testing::Message() << comparator.name << ", " << n << " elements");
            std::vector<int> numbers;
            // Only seven different values, so long arrays are full of equal elements, where "less
            // or equal" differs from "less".
            for (int i = 0; i < n; ++i) numbers.push_back(i % 7);
            Array* array = make(numbers);
            const std::vector<Ref*> before = sortedPointers(array);
            strayCalls_ = 0;

            CollectionsUtil::sortArray(array, checked(comparator.compare));

            EXPECT_EQ(array->count(), static_cast<size_t>(n));
            EXPECT_EQ(sortedPointers(array), before);
            EXPECT_EQ(strayCalls_, 0);
        }
    }
}
