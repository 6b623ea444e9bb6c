/*
 * Tells the SocketManager of each connection change and keeps the latest state in a flag.
 */
#include "ServiceBaseLib/CFSocketConnectLog.h"

#include "Protocol/SocketManager.h"

CFSocketConnectLog* CFSocketConnectLog::CreateNew() {
    static CFSocketConnectLog* instance = new CFSocketConnectLog();  // lives until the process ends
    return instance;
}

void CFSocketConnectLog::OnSocketConnected(bool connected) {
    // The flag changes after this call, so during it CheckSocketConnected still gives the old
    // state.
    SocketManager::getInstance()->recvConnection(connected);
    socketConnected_ = connected;
}

void CFSocketConnectLog::OnReset() {
    CLogicService::OnReset();
    socketConnected_ = false;
}
