/*
 * Holds a record as a dictionary filled from a JSON object, read and written by key. A full load
 * replaces the dictionary, while an upgrade lays the new members over the present ones. Both end
 * in deriveRows, whose flag is true for an upgrade, so it runs when the data is already in place.
 */
#include "PoCpp/DictionaryRecord.h"

#include "Util/NodexJson.h"
#include "Util/ValueUtil.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

DictionaryRecord::~DictionaryRecord() = default;

void DictionaryRecord::set_pData(lumen::Dictionary* data) { pData_ = data; }

lumen::Dictionary* DictionaryRecord::toDictionary(const Json::Value& object) {
    lumen::Dictionary* data = lumen::Dictionary::create();
    NodexJson::jsonToDictionaryForChild(object, data);
    return data;
}

void DictionaryRecord::initWithJson(const std::string& text) {
    Json::Value object;
    NodexJson::parse(text, object);
    initWithValue(object);
}

void DictionaryRecord::upgradeWithJson(const std::string& text) {
    Json::Value object;
    NodexJson::parse(text, object);
    upgradeWithValue(object);
}

void DictionaryRecord::initWithValue(const Json::Value& object) {
    set_pData(toDictionary(object));
    deriveRows(false);
}

void DictionaryRecord::upgradeWithValue(const Json::Value& object) {
    lumen::Dictionary* delta = toDictionary(object);
    if (pData_ == nullptr) set_pData(lumen::Dictionary::create());
    // The merge goes one level deep and removes nothing: a record with a 1 and b 2, upgraded with
    // b 3, keeps a 1 and has b 3.
    for (const auto& entry : *delta) pData_->set(entry.first, entry.second);
    deriveRows(true);
}

void DictionaryRecord::deriveRows(bool) {}

int DictionaryRecord::readInt(const char* key) const {
    return pData_ != nullptr ? ValueUtil::getIntForObject(pData_->get(key)) : 0;
}

std::string DictionaryRecord::readText(const char* key) const {
    return pData_ != nullptr ? ValueUtil::getStrForObject(pData_->get(key)) : std::string();
}

// A write may come before any load, so the dictionary is made on demand. deriveRows is not called,
// so whatever was derived from the key stays as it was.
void DictionaryRecord::writeInt(const char* key, int value) {
    if (pData_ == nullptr) set_pData(lumen::Dictionary::create());
    pData_->set(key, lumen::Integer::create(value));
}

void DictionaryRecord::writeText(const char* key, const std::string& value) {
    if (pData_ == nullptr) set_pData(lumen::Dictionary::create());
    pData_->set(key, lumen::String::create(value));
}
