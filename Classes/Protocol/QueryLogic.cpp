/*
 * Wraps a readable reply for the handlers; both outcomes return 1.
 */
#include "Protocol/QueryLogic.h"

#include "MsgObject/BaseProcessData.h"

int QueryLogic::Process(const char* text) {
    std::shared_ptr<const Json::Value> reply = readReply(text);
    if (reply == nullptr) return 1;
    toInvocation(BaseProcessData::create(reply, text));
    return 1;
}
