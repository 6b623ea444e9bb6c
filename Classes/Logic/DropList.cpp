/*
 * Turns a reply's drop ids into display rows: the text form of build() parses and calls the JSON
 * form, which looks up each id and passes the row to add(). The merge mode picks both the row
 * source and the way repeats combine, and the two must stay paired, because one mode changes the
 * rows it was given.
 */
#include "Logic/DropList.h"

#include "GameData/ItemConfig.h"
#include "GameData/LoadConfig.h"
#include "GameData/drop_objectObject.h"
#include "Util/NodexJson.h"
#include "engine/base/Guard.h"
#include "engine/platform/ParseJson.h"

namespace {

// The listed entry that a new row joins, or null.
drop_objectObject* entryLike(lumen::Array* list, const drop_objectObject* row, DropMerge merge) {
    for (lumen::Ref* item : *list) {
        auto* entry = static_cast<drop_objectObject*>(item);
        if (merge == DropMerge::byObjectType &&
            entry->getdrop_object_object_type() == row->getdrop_object_object_type())
            return entry;
        if (merge == DropMerge::byDropType && entry->getdrop_object_drop_type() == row->getdrop_object_drop_type())
            return entry;
    }
    return nullptr;
}

drop_objectObject* rowOf(int id, DropMerge merge) {
    if (merge == DropMerge::byDropType) return LoadConfig::load_drop_object_for_drop_id(id);
    return ItemConfig::shareConfig()->query_drop_object_for_drop_id(id);
}

}  // namespace

void DropList::add(lumen::Array* list, drop_objectObject* row, DropMerge merge) {
    LM_GUARD(list != nullptr && row != nullptr);
    if (merge == DropMerge::none) {
        list->append(row);
        return;
    }
    drop_objectObject* entry = entryLike(list, row, merge);
    if (entry == nullptr) {
        // Copies by object type: the listed count grows, the kept row not.
        list->append(merge == DropMerge::byObjectType ? row->copyRow() : row);
    } else if (merge == DropMerge::byObjectType) {
        // Rows of one object type with counts 5 and 3 end at 6, since the repeat's own count is
        // not used; by drop type the same counts end at 8.
        entry->setdrop_object_object_count(entry->getdrop_object_object_count() + 1);
    } else {
        // The entry is the earlier row itself, not a copy; changing it is harmless to later calls
        // because this mode's rows are read anew each time.
        entry->setdrop_object_object_count(entry->getdrop_object_object_count() + row->getdrop_object_object_count());
    }
}

lumen::Array* DropList::build(const Json::Value& drops, DropMerge merge) {
    lumen::Array* list = lumen::Array::create();
    if (!drops.isArray()) return list;
    for (const Json::Value& element : drops) {
        if (!NodexJson::isInt32(element)) continue;
        drop_objectObject* row = rowOf(element.asInt(), merge);
        if (row != nullptr) add(list, row, merge);
    }
    return list;
}

lumen::Array* DropList::build(const std::string& drops, DropMerge merge) {
    Json::Value parsed;
    // Text that does not parse gives an empty list, not null, just as a value that is no array
    // does.
    if (!lumen::parseJson(drops, parsed, lumen::JsonSyntax::lenient)) return lumen::Array::create();
    return build(parsed, merge);
}
