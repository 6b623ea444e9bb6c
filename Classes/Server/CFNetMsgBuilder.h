#pragma once
#include "Server/CNetMsgBuilder.h"

class CServiceBase;

// The builder of the logic service: the three frame types of the game.
class CFNetMsgBuilder : public CNetMsgBuilder {
public:
    explicit CFNetMsgBuilder(CServiceBase* service) : service_(service) {}
    CServiceBase* service() const { return service_; }
    std::unique_ptr<CNetMsg> CreateClientMsg(uint32_t type, const uint8_t* frame, uint32_t length) override;

private:
    CServiceBase* service_;
};
