#include "Protocol/QueryLogic.h"

#include "MsgObject/BaseProcessData.h"

int QueryLogic::Process(const char* text) {
    if (!isReadableReply(text)) return 1;
    toInvocation(BaseProcessData::create_json(text));
    return 1;
}
