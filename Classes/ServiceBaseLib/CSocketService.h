#pragma once
#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/LHSSocket.h"
#include "ServiceBaseLib/ST_SOCKET_CONNECT_INFO.h"

// The socket service (id 2): its thread owns the connection. It takes
// connect orders (1), frames to send (3) and disconnects (10), and every
// tick receives, cuts frames and sends. Between ticks it waits on its queue
// and on the socket together: a frame to send goes out as soon as it is
// queued, and a reply is cut and posted as soon as it arrives.
class CSocketService : public CServiceBase {
public:
    static CSocketService* CreateNew();

    void OnMaintain() override { socket_.Maintain(); }
    void OnProcessEventPump(const ST_EVENT& event, bool& handled) override;
    // Until an event is queued, the socket is ready (what it brought is
    // cut and posted, what waits is sent) or `ms` milliseconds pass.
    void WaitForEvents(uint32_t ms) override;
    int ConnectToServer(const ST_SOCKET_CONNECT_INFO& record);
    LHSSocket& Socket() { return socket_; }

protected:
    // Closes the connection and empties the buffers.
    void OnReset() override;

private:
    CSocketService();

    LHSSocket socket_;
    int wakeFd_;  // readable when an event is queued
};
