#pragma once
#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/LHSSocket.h"
#include "ServiceBaseLib/ST_SOCKET_CONNECT_INFO.h"

// The socket service (id 2): its thread owns the connection. It takes
// connect orders (1), frames to send (3) and disconnects (10), and every
// tick receives, cuts frames and sends.
class CSocketService : public CServiceBase {
public:
    static CSocketService* CreateNew();

    void OnMaintain() override { socket_.Maintain(); }
    void OnProcessEventPump(const ST_EVENT& event, bool& handled) override;
    int ConnectToServer(const ST_SOCKET_CONNECT_INFO& record);
    LHSSocket& Socket() { return socket_; }

protected:
    // Closes the connection and empties the buffers.
    void OnReset() override;

private:
    CSocketService() : CServiceBase(SERVICE_SOCKET, true), socket_(this) {}

    LHSSocket socket_;
};
