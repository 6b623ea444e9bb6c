#pragma once
// The base of the player-data records that copy their values once, at
// creation, into members of their own (the parsed object is not kept) and
// are replaced, never merged, when the server sends them again.
//
//   #define item_pObject_KEYS(I, T) I("0", id) I("1", account_id) ...
//   class item_pObject : public MemberRecord {
//       MEMBER_RECORD(item_pObject, item_pObject_KEYS)
//       RECORD_ROW(item_typeObject, item_config)
//   protected:
//       void deriveRows() override;
//   };
//
// Each value has a virtual getter and setter, in key order. A key that is
// missing, or holds the other kind of value, is taken as 0 or "".
#include <string>

#include <json/value.h>

#include "PoCpp/RecordRow.h"
#include "engine/base/Ref.h"

class MemberRecord : public lumen::Ref {
public:
    // Reads every key of the object text into its member (0 or "" when the
    // text is not a JSON object), then derives the rows the ids name.
    virtual void initWithJson(const std::string& text);
    // The same from the object already parsed (another value gives 0 or "").
    // A class that reads more of the text in its own initWithJson is built
    // from text only.
    void initWithValue(const Json::Value& object);

protected:
    ~MemberRecord() override = default;
    virtual void readValues(const Json::Value& data) = 0;
    virtual void deriveRows();

    static int readInt(const Json::Value& data, const char* key);
    static std::string readText(const Json::Value& data, const char* key);
};

#define MEMBER_RECORD_ACCESS_INT(KEY, NAME)            \
    virtual int get_##NAME() const { return NAME##_; } \
    virtual void set_##NAME(int value) { NAME##_ = value; }
#define MEMBER_RECORD_ACCESS_TEXT(KEY, NAME)                   \
    virtual std::string get_##NAME() const { return NAME##_; } \
    virtual void set_##NAME(const std::string& value) { NAME##_ = value; }
#define MEMBER_RECORD_READ_INT(KEY, NAME) set_##NAME(readInt(data, KEY));
#define MEMBER_RECORD_READ_TEXT(KEY, NAME) set_##NAME(readText(data, KEY));
#define MEMBER_RECORD_FIELD_INT(KEY, NAME) int NAME##_ = 0;
#define MEMBER_RECORD_FIELD_TEXT(KEY, NAME) std::string NAME##_;

#define MEMBER_RECORD(CLS, KEYS)                                                                                \
public:                                                                                                         \
    static CLS* createFromJson(const std::string& text) { return createRecord<CLS>(text); }                     \
    KEYS(MEMBER_RECORD_ACCESS_INT, MEMBER_RECORD_ACCESS_TEXT)                                                   \
                                                                                                                \
protected:                                                                                                      \
    ~CLS() override = default;                                                                                  \
    void readValues(const Json::Value& data) override { KEYS(MEMBER_RECORD_READ_INT, MEMBER_RECORD_READ_TEXT) } \
                                                                                                                \
private:                                                                                                        \
    KEYS(MEMBER_RECORD_FIELD_INT, MEMBER_RECORD_FIELD_TEXT)                                                     \
                                                                                                                \
public:
