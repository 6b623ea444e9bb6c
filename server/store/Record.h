#pragma once
#include <cstdint>
#include <set>
#include <string>

#include <json/value.h>

namespace gameserver {

// The role record or its detail: one object whose changed keys are kept.
class Record {
public:
    const Json::Value& value() const { return value_; }
    int get(const char* key) const;
    // A time in seconds since the epoch under `key`; 0 when there is none.
    int64_t seconds(const char* key) const;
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
