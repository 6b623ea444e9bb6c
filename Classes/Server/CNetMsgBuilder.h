/*
 * Gives a service a builder that turns down whatever frame it receives.
 */
#pragma once
#include "Server/INetMsgBuilder.h"

// Knows no frame type.
class CNetMsgBuilder : public INetMsgBuilder {
public:
    std::unique_ptr<CNetMsg> CreateClientMsg(uint32_t type, const uint8_t* frame, uint32_t length) override;
};
