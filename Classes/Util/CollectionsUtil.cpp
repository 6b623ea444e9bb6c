/*
 * Sorts an engine array in place by moving its raw pointers, so the elements themselves are not
 * touched. Quicksort splits long ranges, heap sort takes over when the splitting goes too deep,
 * and insertion sort finishes short ranges.
 */
#include "Util/CollectionsUtil.h"

#include <cstddef>
#include <utility>

#include "engine/base/Array.h"

namespace {

using lumen::Ref;
using Compare = CollectionsUtil::Compare;

// Introspective sort written with every scan bounded by its range, so that a
// comparator which answers true both ways cannot walk out of the array.

void insertionSort(Ref** a, ptrdiff_t lo, ptrdiff_t hi, const Compare& before) {
    for (ptrdiff_t i = lo + 1; i < hi; ++i) {
        Ref* x = a[i];
        ptrdiff_t j = i;
        // The bound is tested first, so a[lo - 1] is never read. An equal element stops the shift.
        while (j > lo && before(x, a[j - 1])) {
            a[j] = a[j - 1];
            --j;
        }
        a[j] = x;
    }
}

// Keeps a heap whose root goes last in the order. The larger child rises until the sinking element
// is not before it.
void siftDown(Ref** a, ptrdiff_t root, ptrdiff_t count, const Compare& before) {
    for (;;) {
        ptrdiff_t child = 2 * root + 1;
        if (child >= count) return;
        if (child + 1 < count && before(a[child], a[child + 1])) ++child;
        if (!before(a[root], a[child])) return;
        std::swap(a[root], a[child]);
        root = child;
    }
}

void heapSort(Ref** a, ptrdiff_t count, const Compare& before) {
    // Starts at the last element that has a child: with 10 elements that is index 4, whose child
    // is 9.
    for (ptrdiff_t i = count / 2 - 1; i >= 0; --i) siftDown(a, i, count, before);
    for (ptrdiff_t end = count - 1; end > 0; --end) {
        // The root belongs at the end of the unsorted part, which then shrinks by one.
        std::swap(a[0], a[end]);
        siftDown(a, 0, end, before);
    }
}

// Returns j, with lo..j as the left part and the rest as the right. Both scans stop at elements
// equal to the pivot, which keeps runs of equals from all falling on one side.
ptrdiff_t partition(Ref** a, ptrdiff_t lo, ptrdiff_t hi, const Compare& before) {
    ptrdiff_t mid = lo + (hi - lo - 1) / 2;
    // Median of three into the middle.
    if (before(a[mid], a[lo])) std::swap(a[mid], a[lo]);
    if (before(a[hi - 1], a[mid])) std::swap(a[hi - 1], a[mid]);
    if (before(a[mid], a[lo])) std::swap(a[mid], a[lo]);
    Ref* pivot = a[mid];
    ptrdiff_t i = lo - 1;
    ptrdiff_t j = hi;
    for (;;) {
        do {
            ++i;
        } while (i < hi - 1 && before(a[i], pivot));
        do {
            --j;
        } while (j > lo && before(pivot, a[j]));
        if (i >= j) return j;
        std::swap(a[i], a[j]);
    }
}

void introSort(Ref** a, ptrdiff_t lo, ptrdiff_t hi, int depth, const Compare& before) {
    while (hi - lo > 16) {
        // Bad splits use up the depth, and heap sort then bounds the work. This also ends the loop
        // when an inconsistent comparator gives a cut at hi, which leaves the range unchanged.
        if (depth-- == 0) {
            heapSort(a + lo, hi - lo, before);
            return;
        }
        ptrdiff_t cut = partition(a, lo, hi, before) + 1;
        // Recurse into the smaller side, loop on the larger.
        if (cut - lo < hi - cut) {
            introSort(a, lo, cut, depth, before);
            lo = cut;
        } else {
            introSort(a, cut, hi, depth, before);
            hi = cut;
        }
    }
    insertionSort(a, lo, hi, before);
}

}  // namespace

void CollectionsUtil::sortArray(lumen::Array* array, const Compare& compare) {
    if (array == nullptr || !compare || array->count() < 2) return;
    auto n = static_cast<ptrdiff_t>(array->count());
    int depth = 0;
    // Adds 2 per halving: 100 elements halve 6 times before reaching 1, so the depth is 12.
    for (ptrdiff_t k = n; k > 1; k >>= 1) depth += 2;
    introSort(array->data(), 0, n, depth, compare);
}
