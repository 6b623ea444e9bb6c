#pragma once
#include <string>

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
