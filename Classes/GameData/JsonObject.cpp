#include "GameData/JsonObject.h"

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
