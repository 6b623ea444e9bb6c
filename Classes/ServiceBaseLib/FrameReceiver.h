#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ServiceBaseLib/CEncryptServer.h"

class CServiceBase;

// The receiving side of the connection to the game server: the 512 KiB
// receive buffer, the receive cipher, and the cutting of the stream into
// frames, each posted to a service as one event. The buffer keeps the
// bytes as they came; a frame is deciphered once, as it is copied into its
// event, and the cipher's place is that of the first byte not yet cut.
// Used by the socket thread only.
class FrameReceiver {
public:
    static constexpr size_t kBufferSize = 524288;

    FrameReceiver() : buffer_(kBufferSize) {}

    // Where the next received bytes go, and how many fit there.
    uint8_t* space() { return buffer_.data() + fill_; }
    size_t room() const { return kBufferSize - fill_; }
    size_t fill() const { return fill_; }

    // `length` bytes were received into space(): every whole frame at the
    // front of the buffer is posted to `target` (one event 4 each, from
    // `sender`, deciphered when `decipher` is set); the rest is kept for
    // the next receive. False (and a log line) when the stream
    // holds what no frame can be: the connection is then to be closed.
    bool received(size_t length, bool decipher, CServiceBase* target, int32_t sender);

    void clear() { fill_ = 0; }
    void resetCipher() { cipher_.reset(); }
    const StreamCipher& cipher() const { return cipher_; }

private:
    std::vector<uint8_t> buffer_;
    size_t fill_ = 0;
    CEncryptServer<> cipher_;
    std::vector<uint32_t> refused_;  // the sizes of frames the queue refused, for their log lines
};
