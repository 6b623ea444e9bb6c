#pragma once
#include <cstdint>
#include <memory>

class CNetMsg;

// Turns a received frame into its message (or none).
class INetMsgBuilder {
public:
    virtual ~INetMsgBuilder() = default;
    virtual std::unique_ptr<CNetMsg> CreateClientMsg(uint32_t type, const uint8_t* frame, uint32_t length) = 0;
};
