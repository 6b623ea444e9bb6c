/*
 * Builds outgoing frames in a fixed buffer and checks and copies incoming ones into it. size_,
 * type_ and number_ mirror header words, so each change has to write both.
 */
#include "Server/CNetMsg.h"

#include <cstring>

#include "engine/platform/Log.h"

CNetMsg::CNetMsg(uint32_t type)
    : variable_(std::make_unique<CVariableBuffer>(buffer_, 16, wire::kPayloadMax)), type_(type) {
    std::memset(buffer_, 0, sizeof buffer_);
    wire::writeWord(buffer_, size_);
    wire::writeWord(buffer_ + 4, type_);
}

void CNetMsg::SetMsgNumber(uint32_t number) {
    number_ = number;
    wire::writeWord(buffer_ + 12, number);
}

bool CNetMsg::IsWellFormed(const uint8_t* frame, size_t length) {
    // The length is checked first, because the words and the last byte read below lie inside the
    // frame only from the minimum size up.
    if (frame == nullptr || length < wire::kFrameMin || length > wire::kFrameMax) return false;
    return IsWellFormed(length, wire::readWord(frame), wire::readWord(frame + 16), frame[length - 1]);
}

bool CNetMsg::InitMsg(const uint8_t* frame, uint32_t length) {
    if (!IsWellFormed(frame, length)) return false;
    std::memcpy(buffer_, frame, length);
    size_ = length;
    type_ = wire::readWord(buffer_ + 4);
    number_ = wire::readWord(buffer_ + 12);
    variable_->Update();
    return true;
}

std::string CNetMsg::GetPayload() const {
    return std::string(reinterpret_cast<const char*>(variable_->GetData()), variable_->GetLength());
}

bool CNetMsg::WritePayload(const std::string& json) {
    if (json.empty()) {
        variable_->Clear();
        size_ = wire::kFrameMin;
        wire::writeWord(buffer_, size_);
        return true;
    }
    // With 20 header bytes and the closing zero, the longest text that fits is 16384 - 21 = 16363
    // bytes.
    if (wire::kFrameHeader + json.size() + 1 > wire::kFrameMax) {
        lumen::logError("%s line:%d NET_MSG_BUFFER_SIZE - _pVariableBuffer->GetOffset() >= strBuffer.size()", __FILE__,
                        __LINE__);
        return false;
    }
    variable_->SetBuffer(reinterpret_cast<const uint8_t*>(json.data()), json.size());
    size_ = static_cast<uint32_t>(wire::kFrameMin + json.size());
    wire::writeWord(buffer_, size_);
    // Ten bytes of text give size 31 and the zero at index 30, the byte IsWellFormed checks.
    buffer_[size_ - 1] = 0;
    return true;
}
