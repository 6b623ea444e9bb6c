/*
 * Builds no message: whatever the type, it is printed as unsupported and the caller gets null.
 */
#include "Server/CNetMsgBuilder.h"

#include <cstdio>

#include "Server/CNetMsg.h"

std::unique_ptr<CNetMsg> CNetMsgBuilder::CreateClientMsg(uint32_t type, const uint8_t*, uint32_t) {
    std::printf("CNetMsgBuilder::CreateClientMsg unsupport msg type %u\n", type);
    return nullptr;
}
