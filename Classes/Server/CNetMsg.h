#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Server/CVariableBuffer.h"
#include "ServiceBaseLib/WireProtocol.h"

// One frame of the game-server protocol: a 20-byte little-endian header
// (size, type, a zero word, message number, payload length), the JSON text
// and a zero byte, in a buffer of 16384 bytes.
class CNetMsg {
public:
    virtual ~CNetMsg() = default;
    CNetMsg(const CNetMsg&) = delete;
    CNetMsg& operator=(const CNetMsg&) = delete;

    virtual const uint8_t* GetBuf() const { return buffer_; }
    virtual uint32_t GetSize() const { return size_; }
    virtual uint32_t GetType() const { return type_; }
    // Takes a received frame; false when it is not a whole, well-formed
    // frame of at most 16384 bytes.
    virtual bool InitMsg(const uint8_t* frame, uint32_t length);
    virtual bool Process() = 0;

    void SetMsgNumber(uint32_t number);
    uint32_t GetMsgNumber() const { return wire::readWord(buffer_ + 12); }
    bool CopyFromBuff(const uint8_t* frame, uint32_t length) { return InitMsg(frame, length); }
    // The JSON text, read by its length.
    std::string GetPayload() const;

    // Whether a frame is well formed: sizes agree, the trailing byte is 0.
    static bool IsWellFormed(const uint8_t* frame, size_t length);
    // The same, told by the frame's size word, payload length word and
    // last byte.
    static bool IsWellFormed(size_t length, uint32_t size, uint32_t payloadLength, uint8_t last) {
        return length >= wire::kFrameMin && length <= wire::kFrameMax && size == length &&
               payloadLength == length - wire::kFrameMin && last == 0;
    }

protected:
    explicit CNetMsg(uint32_t type);
    // Writes the JSON text; false (header unchanged, size 21) when the frame
    // would not fit the buffer.
    bool WritePayload(const std::string& json);

    uint8_t buffer_[wire::kFrameMax];
    std::unique_ptr<CVariableBuffer> variable_;
    uint32_t size_ = wire::kFrameMin;
    uint32_t type_;
    uint32_t number_ = 0;
};
