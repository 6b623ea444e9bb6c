/*
 * Keeps the records in a map by id and, beside it, three lists of the ids changed since the last
 * clear. Adding, modifying and removing update the map and settle which list the id belongs in, so
 * the change set gives the net effect rather than each step. It carries ids only; the contents
 * stay in the map.
 */
#include "server/store/RecordList.h"

#include <algorithm>

#include "server/store/RecordKeys.h"

namespace gameserver {

const Json::Value* RecordList::find(int id) const {
    auto found = records_.find(id);
    return found != records_.end() ? &found->second : nullptr;
}

Json::Value* RecordList::modify(int id) {
    auto found = records_.find(id);
    if (found == records_.end()) return nullptr;
    if (std::find(added_.begin(), added_.end(), id) == added_.end()) note(modified_, id);
    // The mark is set by the call itself, whether or not the caller then writes. Map nodes stay in
    // place, so the pointer holds until this record is removed.
    return &found->second;
}

void RecordList::add(Json::Value record) {
    // Read before the move below empties the record.
    const int id = record[keys::kRecordId].asInt();
    records_[id] = std::move(record);
    if (std::find(removed_.begin(), removed_.end(), id) != removed_.end()) {
        drop(removed_, id);  // removed and back again: a change of the record
        note(modified_, id);
    } else {
        note(added_, id);
    }
}

bool RecordList::remove(int id) {
    if (records_.erase(id) == 0) return false;
    if (std::find(added_.begin(), added_.end(), id) != added_.end()) {
        drop(added_, id);  // never reached the client
    } else {
        // For a saved id 5, remove gives removed [5], add then gives modified [5], and a second
        // remove must clear that mark first.
        drop(modified_, id);
        note(removed_, id);
    }
    return true;
}

void RecordList::clearChanges() {
    added_.clear();
    removed_.clear();
    modified_.clear();
}

Json::Value RecordList::changeSet() const {
    Json::Value set(Json::objectValue);
    auto ids = [](const std::vector<int>& list) {
        Json::Value array(Json::arrayValue);
        for (int id : list) array.append(id);
        return array;
    };
    if (!added_.empty()) set[keys::changes::kAdded] = ids(added_);
    if (!removed_.empty()) set[keys::changes::kRemoved] = ids(removed_);
    if (!modified_.empty()) {
        set[keys::changes::kModified] = ids(modified_);
        set[keys::changes::kModifiedMark] = Json::Value(Json::objectValue);
    }
    return set;
}

void RecordList::drop(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }

void RecordList::note(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace gameserver
