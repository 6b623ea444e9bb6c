/*
 * Keeps the length member and the length word in the frame in step, and refuses data beyond the
 * capacity.
 */
#include "Server/CVariableBuffer.h"

#include <cstring>

#include "ServiceBaseLib/WireProtocol.h"

bool CVariableBuffer::SetBuffer(const uint8_t* data, size_t length) {
    if (length > capacity_) return false;
    if (length > 0) std::memcpy(frame_ + offset_ + 4, data, length);
    length_ = length;
    wire::writeWord(frame_ + offset_, static_cast<uint32_t>(length));
    return true;
}

bool CVariableBuffer::AddBuffer(const uint8_t* data, size_t length) {
    // length_ never exceeds capacity_, so the subtraction cannot wrap. With capacity 10 and 7
    // bytes used, 4 more are refused.
    if (length > capacity_ - length_) return false;
    if (length > 0) std::memcpy(frame_ + offset_ + 4 + length_, data, length);
    length_ += length;
    wire::writeWord(frame_ + offset_, static_cast<uint32_t>(length_));
    return true;
}

void CVariableBuffer::Update() {
    size_t length = wire::readWord(frame_ + offset_);
    // A word larger than the capacity counts as no data, so GetLength never reports more than the
    // buffer holds.
    length_ = length <= capacity_ ? length : 0;
}

void CVariableBuffer::Clear() {
    length_ = 0;
    wire::writeWord(frame_ + offset_, 0);
    frame_[offset_ + 4] = 0;
}
