#pragma once
#include <cstddef>
#include <map>
#include <vector>

#include <json/value.h>

namespace gameserver {

// One list of a role's records (cards, items, equipment, ...), each a JSON
// object under the client's short keys with its id under "0", kept in id
// order. Remembers what was added, removed and modified since the last
// clearChanges(), which is what a change set and the store need.
class RecordList {
public:
    const Json::Value* find(int id) const;
    // For a change: marks the record modified (unless it is new). Null when
    // there is no such record.
    Json::Value* modify(int id);
    void add(Json::Value record);  // the id is the record's "0"
    bool remove(int id);

    const std::map<int, Json::Value>& records() const { return records_; }
    size_t size() const { return records_.size(); }

    // Ids in the order they changed, each once; a record added and removed
    // again counts as neither.
    const std::vector<int>& added() const { return added_; }
    const std::vector<int>& removed() const { return removed_; }
    const std::vector<int>& modified() const { return modified_; }
    bool changed() const { return !added_.empty() || !removed_.empty() || !modified_.empty(); }
    void clearChanges();

    // {"_add": [...], "_del": [...], "_mod": [...], "_chgs": {}} with only the
    // members that have ids ("_chgs" comes with "_mod": the client fetches
    // modified records again only when it is present).
    Json::Value changeSet() const;

private:
    static void drop(std::vector<int>& ids, int id);
    static void note(std::vector<int>& ids, int id);

    std::map<int, Json::Value> records_;
    std::vector<int> added_, removed_, modified_;
};

}  // namespace gameserver
