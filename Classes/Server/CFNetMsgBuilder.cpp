/*
 * Turns a received frame into the message object for its type, ready for Process; types not known
 * here go to the base builder.
 */
#include "Server/CFNetMsgBuilder.h"

#include "Server/CNetMsgAction.h"
#include "Server/CNetMsgUniveralqueryInfo.h"
#include "Server/NetMsgPush.h"

std::unique_ptr<CNetMsg> CFNetMsgBuilder::CreateClientMsg(uint32_t type, const uint8_t* frame, uint32_t length) {
    std::unique_ptr<CNetMsg> message;
    switch (type) {
        case wire::kFramePush: message = std::make_unique<NetMsgPush>(); break;
        case wire::kFrameAction: message = std::make_unique<CNetMsgAction>(); break;
        case wire::kFrameQuery: message = std::make_unique<CNetMsgUniveralqueryInfo>(); break;
        default: return CNetMsgBuilder::CreateClientMsg(type, frame, length);
    }
    // A malformed frame yields null, so callers must check the result before using it.
    if (!message->InitMsg(frame, length)) return nullptr;
    return message;
}
