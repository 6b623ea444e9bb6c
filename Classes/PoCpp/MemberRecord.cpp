#include "PoCpp/MemberRecord.h"

#include "Util/NodexJson.h"

void MemberRecord::initWithJson(const std::string& text) {
    Json::Value object;
    NodexJson::parse(text, object);
    initWithValue(object);
}

void MemberRecord::initWithValue(const Json::Value& object) {
    readValues(object);
    deriveRows();
}

void MemberRecord::deriveRows() {}

// The values a dictionary of the object would hold: 32-bit integers and
// strings; anything else reads as 0 or "".
int MemberRecord::readInt(const Json::Value& data, const char* key) { return NodexJson::memberInt(data, key); }

std::string MemberRecord::readText(const Json::Value& data, const char* key) {
    const Json::Value* member = NodexJson::findMember(data, key);
    return member != nullptr && member->isString() ? member->asString() : std::string();
}
