/*
 * Fills a query frame with its number and JSON text, and on processing hands both to the
 * SocketManager.
 */
#include "Server/CNetMsgUniveralqueryInfo.h"

#include "Protocol/SocketManager.h"

bool CNetMsgUniveralqueryInfo::Create(uint32_t number, const std::string& json) {
    SetMsgNumber(number);
    return SetVariableBuffer(json);
}

void CNetMsgUniveralqueryInfo::ClearVariableBuffer() {
    variable_->Clear();
    // A cleared frame still counts its fixed part, so its size is the minimum, not zero.
    size_ = wire::kFrameMin;
    wire::writeWord(buffer_, size_);
}

bool CNetMsgUniveralqueryInfo::Process() {
    SocketManager::getInstance()->returnActionMessage(GetMsgNumber(), GetPayload());
    return true;
}
