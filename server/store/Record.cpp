/*
 * Tracks which keys of a JSON object were set to a different value, so that changes() can give
 * just those.
 */
#include "server/store/Record.h"

#include <utility>

#include "server/base/JsonField.h"

namespace gameserver {

int Record::get(const char* key) const { return JsonField::integer(value_, key); }

int64_t Record::seconds(const char* key) const {
    const Json::Value& value = value_[key];
    return value.isInt64() ? value.asInt64() : 0;
}

void Record::set(const char* key, const Json::Value& value) {
    // An equal value marks nothing, but a 5 set to 7 and back to 5 stays marked.
    if (value_[key] == value) return;
    value_[key] = value;
    changedKeys_.insert(key);
}

void Record::reset(Json::Value value) {
    value_ = std::move(value);
    changedKeys_.clear();
}

Json::Value Record::changes() const {
    Json::Value delta(Json::objectValue);
    for (const std::string& key : changedKeys_) delta[key] = value_[key];
    return delta;
}

}  // namespace gameserver
