/*
 * Carries out queued orders on the one connection and shortens the pause between ticks by polling
 * the queue's wake-up descriptor and the socket together. A connect order blocks until it succeeds
 * or fails, and the outcome goes back to the logic service as the same record with its status,
 * result and error filled in. Sends and disconnects are plain calls on the socket.
 */
#include "ServiceBaseLib/CSocketService.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

CSocketService* CSocketService::CreateNew() {
    static CSocketService* instance = new CSocketService();  // lives until the process ends
    return instance;
}

CSocketService::CSocketService() : CServiceBase(SERVICE_SOCKET, true), socket_(this), wakeFd_(Pump().EnableWakeFd()) {
    if (wakeFd_ < 0) std::printf("socket service: no wake-up descriptor, events wait for the tick\n");
}

void CSocketService::WaitForEvents(uint32_t ms) {
    if (wakeFd_ < 0) return CServiceBase::WaitForEvents(ms);
    // With no events wanted, the socket's entry is left out: poll reports errors and hang-ups even
    // when nothing was asked for, and would then return at once again and again.
    pollfd ready[2] = {{wakeFd_, POLLIN, 0}, {socket_.fd(), socket_.pollEvents(), 0}};
    const nfds_t count = ready[1].events != 0 ? 2 : 1;
    if (::poll(ready, count, static_cast<int>(ms)) <= 0) return;
    // Left uncleared, the descriptor would stay readable and the next poll would not wait.
    if (ready[0].revents != 0) Pump().ClearWakeFd();
    if (count == 2 && ready[1].revents != 0) socket_.Service();
}

void CSocketService::OnReset() {
    socket_.disconnect();
    socket_.clearSocket();
}

void CSocketService::OnProcessEventPump(const ST_EVENT& event, bool& handled) {
    handled = true;
    switch (event.type) {
        case EVENT_CONNECT: {
            ST_SOCKET_CONNECT_INFO record;
            std::memset(&record, 0, sizeof record);
            // A short payload leaves the remaining fields zero and a long one is cut: 20 bytes
            // fill just the host and the port.
            std::memcpy(&record, event.payload, std::min(sizeof record, static_cast<size_t>(event.length)));
            // The string built from the host later needs a terminator within the array.
            record.host[sizeof record.host - 1] = 0;
            ConnectToServer(record);
            break;
        }
        case EVENT_SEND_FRAME:
            // What the socket does not take now stays buffered for the next ready moment or tick.
            if (socket_.PushBuffer(event.payload, static_cast<size_t>(event.length))) socket_.Flush();
            break;
        case EVENT_DISCONNECT: socket_.disconnect(); break;
        default: handled = false; break;
    }
}

int CSocketService::ConnectToServer(const ST_SOCKET_CONNECT_INFO& order) {
    // A repeated order keeps the present connection, and no status event is posted for it.
    if (socket_.isConnected()) {
        std::printf("logic resend connect order\n");
        return 0;
    }
    std::string host(order.host);
    int result = socket_.initSocket(true);
    if (result != 0) {
        std::printf("init socket failed, ret=%d, error_code=%d\n", result, socket_.lastError());
    } else {
        result = socket_.Connect(host, order.port);
    }
    ST_SOCKET_CONNECT_INFO status = order;
    if (result == 0) {
        status.status = ST_SOCKET_CONNECT_INFO::CONNECTED;
        status.result = 0;
        status.error = 0;
    } else {
        std::printf("connect socket failed, ip=%s, port=%d, ret=%d, error_code=%d\n", host.c_str(), order.port, result,
                    socket_.lastError());
        status.status = ST_SOCKET_CONNECT_INFO::CONNECT_FAILED;
        status.result = result;
        status.error = socket_.lastError();
    }
    if (CServiceBase* logic = CServiceBase::Find(SERVICE_LOGIC)) {
        logic->PostEvent(SERVICE_SOCKET, EVENT_CONNECT_STATUS, sizeof status, &status);
    }
    return result;
}
