#pragma once
#include <ostream>
#include <vector>

#include "GameData/drop_objectObject.h"
#include "engine/base/Array.h"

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
