/*
 * Holds the shared base of the table row classes: reading and writing single fields, and matching
 * a parsed object's members to a row's keys. A row built from JSON first has KeyOrder::match fill
 * a pointer per key, then turns each pointer into a field with readInt or readText. A key that is
 * absent arrives as null and reads as 0 or "".
 */
#include "GameData/JsonObject.h"

#include <json/value.h>

#include <algorithm>
#include <string_view>

#include "Util/NodexJson.h"
#include "Util/ValueUtil.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

void JsonObject::initWithJsonData(lumen::Dictionary*) {}

lumen::Dictionary* JsonObject::toJsonDictionary() { return nullptr; }

int JsonObject::readInt(lumen::Dictionary* data, const char* key) {
    return data != nullptr ? ValueUtil::getIntForObject(data->get(key)) : 0;
}

std::string JsonObject::readText(lumen::Dictionary* data, const char* key) {
    return data != nullptr ? ValueUtil::getStrForObject(data->get(key)) : std::string();
}

void JsonObject::writeInt(lumen::Dictionary* out, const char* key, int value) {
    out->set(key, lumen::Integer::create(value));
}

void JsonObject::writeText(lumen::Dictionary* out, const char* key, const std::string& value) {
    out->set(key, lumen::String::create(value));
}

JsonObject::KeyOrder::KeyOrder(std::initializer_list<const char*> names) {
    // The index keeps the declaration position, which the sort below would otherwise lose.
    for (const char* name : names) keys_.push_back(Key{name, keys_.size()});
    // The order of std::string, which is the order of the object's members
    // (bytes compared, a shorter name before a longer one it begins).
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.name < b.name; });
}

void JsonObject::KeyOrder::match(const Json::Value& object, const Json::Value** values) const {
    // The caller's array needs room for one pointer per key and may come uninitialised, so keys
    // without a member must be nulled here.
    std::fill(values, values + keys_.size(), nullptr);
    size_t k = 0;
    const auto end = object.end();
    // Both sides are sorted, so one pass is enough. Keys declared level, id, image sort to id,
    // image, level; for members id and level, id fills values[1], image is skipped and stays null,
    // and level fills values[0].
    for (auto it = object.begin(); it != end && k < keys_.size(); ++it) {
        const char* last = nullptr;
        const char* name = it.memberName(&last);
        const std::string_view member(name, static_cast<size_t>(last - name));
        int order = -1;
        while (k < keys_.size() && (order = std::string_view(keys_[k].name).compare(member)) < 0) ++k;
        // The pointers lead into the object itself, so they hold only while it lives unchanged.
        // The bound is tested again because the loop above may have run out of keys.
        if (k < keys_.size() && order == 0) values[keys_[k++].index] = &*it;
    }
}

int JsonObject::readInt(const Json::Value* value) {
    // The check comes first because asInt raises an error for a number out of range.
    return value != nullptr && NodexJson::isInt32(*value) ? value->asInt() : 0;
}

std::string JsonObject::readText(const Json::Value* value) {
    // asString would also turn a number into text; the type check makes such a member read as "".
    return value != nullptr && value->isString() ? value->asString() : std::string();
}

bool JsonObject::isObject(const Json::Value& data) { return data.isObject(); }
