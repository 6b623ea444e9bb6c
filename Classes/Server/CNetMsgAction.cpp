/*
 * Stamps an outgoing action with its endpoint's number, and hands a reply back by that same
 * number.
 */
#include "Server/CNetMsgAction.h"

#include "Protocol/SocketManager.h"

bool CNetMsgAction::Create(uint32_t number, const std::string& json) {
    SetMsgNumber(number);
    return SetVariableBuffer(json);
}

bool CNetMsgAction::Process() {
    SocketManager::getInstance()->returnActionMessage(GetMsgNumber(), GetPayload());
    return true;
}
