#pragma once
// Reward lists for display: a reply's "drops" (a JSON array of ids of
// "drop_object.json" rows) made into drop objects, combined the way the
// handler asks. Elements that are not integers, and ids that match no
// row, are skipped.
#include <json/value.h>

#include <string>

#include "engine/base/Array.h"

class drop_objectObject;

enum class DropMerge {
    // Rows of the kept table (first row of the id); a repeat of an object
    // type adds 1 to the listed entry's count. The list holds copies, so
    // the kept rows never change.
    byObjectType,
    // Rows read again per call (last row of the id); a repeat of a drop
    // type adds the new row's count.
    byDropType,
    // Every row, in order, repeats included.
    none,
};

class DropList {
public:
    // A new array of drop objects for the "drops" value (any other value
    // than an array gives an empty list).
    static lumen::Array* build(const Json::Value& drops, DropMerge merge);
    // The same from the JSON text of "drops".
    static lumen::Array* build(const std::string& drops, DropMerge merge);
    // Adds one row to a list the way `merge` says (the row is copied
    // where the mode keeps copies).
    static void add(lumen::Array* list, drop_objectObject* row, DropMerge merge);
};
