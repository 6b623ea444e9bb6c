#pragma once
#include <string>

#include <json/value.h>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// A record of class T built from the server's object text, queued for
// automatic release; never null.
template <class T>
T* createRecord(const std::string& text) {
    T* record = lumen::make<T>();
    record->initWithJson(text);
    return record;
}

// The same record from the object already parsed (for the record classes
// whose creation reads nothing else of the text).
template <class T>
T* createRecordFromValue(const Json::Value& object) {
    T* record = lumen::make<T>();
    record->initWithValue(object);
    return record;
}

// A retained table row (or other object) that the record holds beside its
// values, with its virtual getter and setter.
#define RECORD_ROW(TYPE, NAME)                                 \
public:                                                        \
    virtual TYPE* get_##NAME() const { return NAME##_.get(); } \
    virtual void set_##NAME(TYPE* row) { NAME##_ = row; }      \
                                                               \
private:                                                       \
    lumen::RefPtr<TYPE> NAME##_;                               \
                                                               \
public:
