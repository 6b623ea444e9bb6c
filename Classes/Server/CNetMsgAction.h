#pragma once
#include <string>

#include "Server/CNetMsg.h"

// An action frame (1003): a request out, its reply in.
class CNetMsgAction : public CNetMsg {
public:
    CNetMsgAction() : CNetMsg(wire::kFrameAction) {}
    // False when the text does not fit one frame (nothing is then sent).
    bool Create(uint32_t number, const std::string& json);
    bool SetVariableBuffer(const std::string& json) { return WritePayload(json); }
    // A reply: handed to the socket manager with its number.
    bool Process() override;
};
