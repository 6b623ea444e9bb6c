#pragma once
#include <string>

#include "Server/CNetMsg.h"

// A query frame (1001): a request out, its reply in.
class CNetMsgUniveralqueryInfo : public CNetMsg {
public:
    CNetMsgUniveralqueryInfo() : CNetMsg(wire::kFrameQuery) {}
    // Whether the payload was written.
    bool Create(uint32_t number, const std::string& json);
    bool SetVariableBuffer(const std::string& json) { return WritePayload(json); }
    void ClearVariableBuffer();
    bool Process() override;
};
