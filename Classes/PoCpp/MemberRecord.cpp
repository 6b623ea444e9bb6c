#include "PoCpp/MemberRecord.h"

#include "Util/NodexJson.h"
#include "Util/ValueUtil.h"
#include "engine/base/Dictionary.h"

void MemberRecord::initWithJson(const std::string& text) {
    lumen::Dictionary* data = lumen::Dictionary::create();
    NodexJson::jsonToDictionary(text, data);
    readValues(data);
    deriveRows();
}

void MemberRecord::deriveRows() {}

int MemberRecord::readInt(lumen::Dictionary* data, const char* key) {
    return ValueUtil::getIntForObject(data->get(key));
}

std::string MemberRecord::readText(lumen::Dictionary* data, const char* key) {
    return ValueUtil::getStrForObject(data->get(key));
}
