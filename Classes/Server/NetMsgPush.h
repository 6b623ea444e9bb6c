/*
 * The message type for pushes, whose payload is passed on without a number.
 */
#pragma once
#include <string>

#include "Server/CNetMsg.h"

// A push frame (1002), only ever received.
class NetMsgPush : public CNetMsg {
public:
    NetMsgPush() : CNetMsg(wire::kFramePush) {}
    // Writes nothing and still reports success, as SetVariableBuffer does.
    bool Create(uint32_t, const std::string&) { return true; }
    bool SetVariableBuffer(const std::string&) { return true; }
    bool Process() override;
};
