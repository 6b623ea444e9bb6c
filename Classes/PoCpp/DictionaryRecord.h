#pragma once
// The base of the player-data records that keep the server's object as it
// came: a dictionary under short keys ("0", "1", ... or a few letters),
// read by key on every call and merged in place by partial updates.
//
//   #define role_pObject_KEYS(I, T) I("0", id) I("1", account_id) T("2", name) ...
//   class role_pObject : public DictionaryRecord {
//       DICTIONARY_RECORD(role_pObject, role_pObject_KEYS)
//       RECORD_ROW(role_expObject, exp_config)
//   protected:
//       void deriveRows(bool merging) override;
//   };
//
// I declares an integer key, T a text key. A key that is missing, or holds
// the other kind of value, reads as 0 or "".
#include <string>

#include <json/value.h>

#include "PoCpp/RecordRow.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class DictionaryRecord : public lumen::Ref {
public:
    virtual lumen::Dictionary* get_pData() const { return pData_.get(); }
    virtual void set_pData(lumen::Dictionary* data);

    // Takes the object text as the record's dictionary (an empty one when the
    // text is not a JSON object) and derives the rows its ids name.
    virtual void initWithJson(const std::string& text);
    // Stores every member of the text over the held ones (members the text
    // lacks keep their values), then derives the rows again.
    virtual void upgradeWithJson(const std::string& text);
    // The same two from the object already parsed (another value counts as
    // an empty object). A class that reads more of the text in its own
    // initWithJson or upgradeWithJson is built and merged from text only.
    void initWithValue(const Json::Value& object);
    void upgradeWithValue(const Json::Value& object);

protected:
    ~DictionaryRecord() override;

    // Looks up the table rows the current values name; `merging` tells a
    // merge from the creation.
    virtual void deriveRows(bool merging);

    int readInt(const char* key) const;
    std::string readText(const char* key) const;
    void writeInt(const char* key, int value);
    void writeText(const char* key, const std::string& value);

    // The object as a new dictionary (empty when it is not an object).
    static lumen::Dictionary* toDictionary(const Json::Value& object);

private:
    lumen::RefPtr<lumen::Dictionary> pData_;
};

#define DICTIONARY_RECORD_INT(KEY, NAME)            \
    int get_##NAME() const { return readInt(KEY); } \
    void set_##NAME(int value) { writeInt(KEY, value); }
#define DICTIONARY_RECORD_TEXT(KEY, NAME)                    \
    std::string get_##NAME() const { return readText(KEY); } \
    void set_##NAME(const std::string& value) { writeText(KEY, value); }

#define DICTIONARY_RECORD(CLS, KEYS)                                                        \
public:                                                                                     \
    static CLS* createFromJson(const std::string& text) { return createRecord<CLS>(text); } \
    KEYS(DICTIONARY_RECORD_INT, DICTIONARY_RECORD_TEXT)                                     \
                                                                                            \
protected:                                                                                  \
    ~CLS() override = default;                                                              \
                                                                                            \
public:
