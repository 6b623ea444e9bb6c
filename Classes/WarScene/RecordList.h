#pragma once
// The element records of a list member of a battle record: the member is
// taken as the server's list text would be (a string member holding JSON
// text counts as that JSON), and each object element becomes one record, in
// order. Array elements are texts too and give records of zeros; other
// elements are skipped. A missing or empty list gives an empty array.
#include <string>

#include <json/value.h>

#include "PoCpp/RecordRow.h"
#include "Util/NodexJson.h"
#include "engine/base/Array.h"

namespace battle_records {

// The list member itself, or null when there is none to read.
inline const Json::Value* listMember(const Json::Value& object, const char* key, Json::Value& scratch) {
    const Json::Value* member = NodexJson::parsedMember(object, key, scratch);
    return member != nullptr && member->isArray() ? member : nullptr;
}

// Whether a list element arrives as a record text.
inline bool isRecordText(const Json::Value& element) { return element.isObject() || element.isArray(); }

template <class T>
lumen::Array* recordsOf(const Json::Value* list) {
    lumen::Array* records = lumen::Array::create();
    if (list == nullptr || !list->isArray()) return records;
    for (const Json::Value& element : *list) {
        if (isRecordText(element)) records->append(createRecordFromValue<T>(element));
    }
    return records;
}

template <class T>
lumen::Array* recordsOf(const Json::Value& object, const char* key) {
    Json::Value scratch;
    return recordsOf<T>(listMember(object, key, scratch));
}

// Fills `record` from its object text and gives the element records of its
// list member `key`.
template <class T, class Record>
lumen::Array* readWithList(Record& record, const std::string& text, const char* key) {
    Json::Value object;
    NodexJson::parse(text, object);
    record.initWithValue(object);
    return recordsOf<T>(object, key);
}

}  // namespace battle_records
