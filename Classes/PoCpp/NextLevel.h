#pragma once
#include <climits>

// The level after `level` for the records that show what the next level
// gives; false at the largest level a record can hold, which has no next
// row (a server record at INT_MAX must not wrap to a negative level).
inline bool nextLevelOf(int level, int& next) {
    if (level == INT_MAX) return false;
    next = level + 1;
    return true;
}
