/*
 * Hands the payload of a received push to the SocketManager.
 */
#include "Server/NetMsgPush.h"

#include "Protocol/SocketManager.h"

bool NetMsgPush::Process() {
    SocketManager::getInstance()->returnPushMessage(GetPayload());
    return true;
}
