#pragma once
// The base of every table row class, and the macros that declare a row
// class from one list of its keys, so that its fields, accessors,
// initWithJsonData and toJsonDictionary all come from the same list.
//
//   #define card_level_KEYS(I, T, K) I(card_level, cost_exp_all) ... T(card_level, image) ...
//   JSON_ROW_CLASS_BEGIN(card_level)
//       ... members of its own, if any ...
//   JSON_ROW_CLASS_END(card_level)
//
// I declares an integer key, T a text key, K an integer key whose JSON name
// differs from its accessor name (K(card_union_by_class_id, id, "id ")).
// Accessors are get<table>_<key> and set<table>_<key>.
//
// A row fills the same way from a parsed row dictionary and straight from
// the parsed JSON of a table file (createWithJsonValue), so table loads
// need not build the dictionaries first; copyRow gives a new row of the
// same key values (lookups that hand out a row of the caller's own).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace lumen {
class Dictionary;
}
namespace Json {
class Value;
}

class JsonObject : public lumen::Ref {
public:
    // Fills the row's fields from one parsed row (none here).
    virtual void initWithJsonData(lumen::Dictionary* data);
    // The row's fields as a new dictionary (none here).
    virtual lumen::Dictionary* toJsonDictionary();

protected:
    ~JsonObject() override = default;
    // One parsed value: an integer key reads 0 unless it holds a 32-bit
    // integer, a text key reads "" unless it holds a string.
    static int readInt(lumen::Dictionary* data, const char* key);
    static std::string readText(lumen::Dictionary* data, const char* key);
    static void writeInt(lumen::Dictionary* out, const char* key, int value);
    static void writeText(lumen::Dictionary* out, const char* key, const std::string& value);

    // The keys of a row class in name order, to find all of them in a
    // parsed JSON object in one walk over its members (which the object
    // keeps in the same order).
    class KeyOrder {
    public:
        // The JSON key names in declaration order.
        KeyOrder(std::initializer_list<const char*> names);
        // values[i] = the member named by the i-th key, or null.
        void match(const Json::Value& object, const Json::Value** values) const;

    private:
        struct Key {
            std::string name;
            size_t index;
        };
        std::vector<Key> keys_;
    };
    // One member found by KeyOrder (or null) read as the dictionary of that
    // object would give it.
    static int readInt(const Json::Value* value);
    static std::string readText(const Json::Value* value);
    static bool isObject(const Json::Value& data);
};

#define JSON_ROW_ACCESS_INT(TB, NAME) JSON_ROW_ACCESS_KEYED(TB, NAME, #NAME)
#define JSON_ROW_ACCESS_KEYED(TB, NAME, KEY)                 \
    virtual int get##TB##_##NAME() const { return NAME##_; } \
    virtual void set##TB##_##NAME(int value) { NAME##_ = value; }
#define JSON_ROW_ACCESS_TEXT(TB, NAME)                               \
    virtual std::string get##TB##_##NAME() const { return NAME##_; } \
    virtual void set##TB##_##NAME(std::string value) { NAME##_ = std::move(value); }

#define JSON_ROW_FIELD_INT(TB, NAME) int NAME##_ = 0;
#define JSON_ROW_FIELD_KEYED(TB, NAME, KEY) int NAME##_ = 0;
#define JSON_ROW_FIELD_TEXT(TB, NAME) std::string NAME##_;

#define JSON_ROW_READ_INT(TB, NAME) JSON_ROW_READ_KEYED(TB, NAME, #NAME)
#define JSON_ROW_READ_KEYED(TB, NAME, KEY) set##TB##_##NAME(readInt(data, KEY));
#define JSON_ROW_READ_TEXT(TB, NAME) set##TB##_##NAME(readText(data, #NAME));

#define JSON_ROW_NAME_INT(TB, NAME) #NAME,
#define JSON_ROW_NAME_KEYED(TB, NAME, KEY) KEY,
#define JSON_ROW_NAME_TEXT(TB, NAME) #NAME,

#define JSON_ROW_COUNT_INT(TB, NAME) +1
#define JSON_ROW_COUNT_KEYED(TB, NAME, KEY) +1
#define JSON_ROW_COUNT_TEXT(TB, NAME) +1

#define JSON_ROW_VALUE_INT(TB, NAME) row->NAME##_ = readInt(*value++);
#define JSON_ROW_VALUE_KEYED(TB, NAME, KEY) row->NAME##_ = readInt(*value++);
#define JSON_ROW_VALUE_TEXT(TB, NAME) row->NAME##_ = readText(*value++);

#define JSON_ROW_COPY_INT(TB, NAME) row->NAME##_ = NAME##_;
#define JSON_ROW_COPY_KEYED(TB, NAME, KEY) row->NAME##_ = NAME##_;
#define JSON_ROW_COPY_TEXT(TB, NAME) row->NAME##_ = NAME##_;

#define JSON_ROW_WRITE_INT(TB, NAME) JSON_ROW_WRITE_KEYED(TB, NAME, #NAME)
#define JSON_ROW_WRITE_KEYED(TB, NAME, KEY) writeInt(out, KEY, NAME##_);
#define JSON_ROW_WRITE_TEXT(TB, NAME) writeText(out, #NAME, NAME##_);

#define JSON_ROW_CLASS_BEGIN(TB)                                         \
    class TB##Object : public JsonObject {                               \
    public:                                                              \
        static TB##Object* createWithJsonData(lumen::Dictionary* data);  \
        void initWithJsonData(lumen::Dictionary* data) override;         \
        lumen::Dictionary* toJsonDictionary() override;                  \
        static TB##Object* createWithJsonValue(const Json::Value& data); \
        TB##Object* copyRow() const;                                     \
        TB##_KEYS(JSON_ROW_ACCESS_INT, JSON_ROW_ACCESS_TEXT, JSON_ROW_ACCESS_KEYED)

#define JSON_ROW_CLASS_END(TB)                                               \
protected:                                                                   \
    ~TB##Object() override = default;                                        \
                                                                             \
private:                                                                     \
    TB##_KEYS(JSON_ROW_FIELD_INT, JSON_ROW_FIELD_TEXT, JSON_ROW_FIELD_KEYED) \
    }                                                                        \
    ;

// In the row's source file.
#define JSON_ROW_DEFINE(TB)                                                                                    \
    TB##Object* TB##Object::createWithJsonData(lumen::Dictionary* data) {                                      \
        auto* row = lumen::make<TB##Object>();                                                                 \
        row->initWithJsonData(data);                                                                           \
        return row;                                                                                            \
    }                                                                                                          \
    void TB##Object::initWithJsonData(lumen::Dictionary* data) {                                               \
        JsonObject::initWithJsonData(data);                                                                    \
        TB##_KEYS(JSON_ROW_READ_INT, JSON_ROW_READ_TEXT, JSON_ROW_READ_KEYED)                                  \
    }                                                                                                          \
    lumen::Dictionary* TB##Object::toJsonDictionary() {                                                        \
        lumen::Dictionary* out = lumen::Dictionary::create();                                                  \
        TB##_KEYS(JSON_ROW_WRITE_INT, JSON_ROW_WRITE_TEXT, JSON_ROW_WRITE_KEYED) return out;                   \
    }                                                                                                          \
    TB##Object* TB##Object::createWithJsonValue(const Json::Value& data) {                                     \
        auto* row = lumen::make<TB##Object>();                                                                 \
        if (!isObject(data)) return row;                                                                       \
        static const KeyOrder order{TB##_KEYS(JSON_ROW_NAME_INT, JSON_ROW_NAME_TEXT, JSON_ROW_NAME_KEYED)};    \
        const Json::Value* values[0 TB##_KEYS(JSON_ROW_COUNT_INT, JSON_ROW_COUNT_TEXT, JSON_ROW_COUNT_KEYED)]; \
        order.match(data, values);                                                                             \
        const Json::Value* const* value = values;                                                              \
        TB##_KEYS(JSON_ROW_VALUE_INT, JSON_ROW_VALUE_TEXT, JSON_ROW_VALUE_KEYED) return row;                   \
    }                                                                                                          \
    TB##Object* TB##Object::copyRow() const {                                                                  \
        auto* row = lumen::make<TB##Object>();                                                                 \
        TB##_KEYS(JSON_ROW_COPY_INT, JSON_ROW_COPY_TEXT, JSON_ROW_COPY_KEYED) return row;                      \
    }
