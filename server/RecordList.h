#pragma once
#include <map>
#include <set>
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

// The role record or its detail: one object whose changed keys are kept.
class Record {
public:
    const Json::Value& value() const { return value_; }
    int get(const char* key) const;
    void set(const char* key, const Json::Value& value);
    void add(const char* key, int amount) { set(key, get(key) + amount); }
    void reset(Json::Value value);  // a whole new record, nothing changed

    bool changed() const { return !changedKeys_.empty(); }
    // The changed keys with their new values.
    Json::Value changes() const;
    void clearChanges() { changedKeys_.clear(); }

private:
    Json::Value value_{Json::objectValue};
    std::set<std::string> changedKeys_;
};

}  // namespace gameserver
