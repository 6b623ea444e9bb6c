#pragma once
#include <ostream>
#include <vector>

#include "GameData/drop_objectObject.h"
#include "GameData/task_awardObject.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

// A drop object as a test compares it: (drop type, object type, count).
struct DropEntry {
    int dropType, objectType, count;
    bool operator==(const DropEntry& o) const {
        return dropType == o.dropType && objectType == o.objectType && count == o.count;
    }
};
inline std::ostream& operator<<(std::ostream& out, const DropEntry& e) {
    return out << "{" << e.dropType << ", " << e.objectType << ", " << e.count << "}";
}

// The entries of a list of drop objects, in order (none for no list).
inline std::vector<DropEntry> dropEntriesOf(lumen::Ref* list) {
    std::vector<DropEntry> out;
    auto* drops = lumen::as<lumen::Array>(list);
    if (drops == nullptr) return out;
    for (lumen::Ref* item : *drops) {
        auto* row = static_cast<drop_objectObject*>(item);
        out.push_back(
            {row->getdrop_object_drop_type(), row->getdrop_object_object_type(), row->getdrop_object_object_count()});
    }
    return out;
}

// A drop row and a task award row of the given values (the others 0).
inline drop_objectObject* dropRow(int dropType, int objectType, int count) {
    drop_objectObject* row = drop_objectObject::createWithJsonData(lumen::Dictionary::create());
    row->setdrop_object_drop_type(dropType);
    row->setdrop_object_object_type(objectType);
    row->setdrop_object_object_count(count);
    return row;
}

inline task_awardObject* awardRow(int awardType, int objectType, int count) {
    task_awardObject* row = task_awardObject::createWithJsonData(lumen::Dictionary::create());
    row->settask_award_award_type(awardType);
    row->settask_award_object_type(objectType);
    row->settask_award_object_count(count);
    return row;
}
