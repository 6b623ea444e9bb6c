#pragma once
#include <functional>

namespace lumen {
class Array;
class Ref;
}  // namespace lumen

class CollectionsUtil {
public:
    // True when a goes before b.
    using Compare = std::function<bool(lumen::Ref* a, lumen::Ref* b)>;

    // Sorts in place, not stably (equal elements may change places). A
    // comparator that is not a consistent order gives some permutation of
    // the elements, never a crash.
    static void sortArray(lumen::Array* array, const Compare& compare);
};
