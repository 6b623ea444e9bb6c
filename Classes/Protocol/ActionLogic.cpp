#include "Protocol/ActionLogic.h"

#include "GameData/CoreData.h"
#include "MsgObject/BaseProcessData.h"
#include "Util/NodexJson.h"

int ActionLogic::Process(const char* text) {
    std::shared_ptr<const Json::Value> parsed = readReply(text);
    if (parsed == nullptr) return 1;
    BaseProcessData* reply = BaseProcessData::create(parsed, text);
    // The change set is the reply's "data" (the envelope's process data).
    CoreData::shareCoreData()->apply_change_set(*NodexJson::findMember(*parsed, "data"));
    toInvocation(reply);
    return 1;
}
