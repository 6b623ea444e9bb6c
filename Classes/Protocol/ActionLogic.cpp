#include "Protocol/ActionLogic.h"

#include "GameData/CoreData.h"
#include "MsgObject/BaseProcessData.h"

int ActionLogic::Process(const char* text) {
    if (!isReadableReply(text)) return 1;
    BaseProcessData* reply = BaseProcessData::create_json(text);
    CoreData::shareCoreData()->upgrade_data(reply->get_process_data());
    toInvocation(reply);
    return 1;
}
