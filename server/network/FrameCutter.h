#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

// Cuts the deciphered byte stream of one connection into frames. The size
// word is read as soon as 16 bytes are there and is never trusted: a size
// below an empty frame or above a frame buffer, a payload length that
// disagrees with it, or a missing trailing zero is a protocol error, after
// which the cutter takes nothing more. It never holds more than one frame
// buffer plus one read's worth of bytes.
class FrameCutter {
public:
    enum class Result { NeedMore, Frame, Error };

    void feed(const uint8_t* bytes, size_t length);
    // Takes the next whole frame off the front of the stream.
    Result next(std::vector<uint8_t>& frame);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    size_t buffered() const { return pending_.size() - start_; }

private:
    Result fail(std::string why);

    std::vector<uint8_t> pending_;
    size_t start_ = 0;  // bytes already cut off the front of pending_
    std::string error_;
};

}  // namespace gameserver
