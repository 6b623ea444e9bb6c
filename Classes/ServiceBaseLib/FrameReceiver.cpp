#include "ServiceBaseLib/FrameReceiver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Server/CNetMsg.h"
#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/EventFiller.h"
#include "ServiceBaseLib/WireProtocol.h"

namespace {

// The most room the events of the frames in `bytes` of stream can take:
// each frame is at least an empty one, and its event adds a header and a
// word's rounding to it.
size_t mostRoomFor(size_t bytes) {
    const size_t frames = bytes / wire::kFrameMin + 1;
    return bytes + frames * (EventBlock::bytesFor(0) + alignof(ST_EVENT));
}

}  // namespace

inline uint32_t FrameReceiver::word(const uint8_t* bytes, size_t ahead) const {
    return decipher_ ? cipher_.peekWord(bytes, ahead) : wire::readWord(bytes);
}

inline FrameReceiver::Cut FrameReceiver::next(size_t start, uint32_t& size) const {
    // The size word is read once 16 bytes are there, and is not trusted:
    // it cannot be smaller than an empty frame nor larger than a message
    // holds.
    if (fill_ - start < 16) return Cut::NeedMore;
    size = word(buffer_.data() + start, 0);
    if (size < wire::kFrameMin || size > wire::kFrameMax) return Cut::BadSize;
    return fill_ - start < size ? Cut::NeedMore : Cut::Whole;
}

bool FrameReceiver::received(size_t length, bool decipher, CServiceBase* target, int32_t sender) {
    fill_ += std::min(length, room());
    decipher_ = decipher;
    size_t start = 0;
    Cut result = Cut::NeedMore;
    uint32_t size = 0;
    {
        EventFiller events(target != nullptr ? &target->Pump() : nullptr);
        // Room for the events of every frame there may be, so that none of
        // them moves while the others are written.
        const size_t room = events.room();
        uint8_t* out = room > 0 ? events.space(mostRoomFor(fill_)) : nullptr;
        size_t bytes = 0;
        size_t taken = 0;
        size_t refused = 0;
        while ((result = next(start, size)) == Cut::Whole) {
            // Each frame the queue takes gets its event and is deciphered
            // once, straight into it; one it refuses is deciphered in
            // place, so that the stream goes on.
            uint8_t* frame = buffer_.data() + start;
            uint8_t* plain = frame;
            if (taken < room) {
                plain = EventBlock::write(out + bytes, sender, EVENT_RECV_FRAME, static_cast<int32_t>(size), 0, 0, 0);
                bytes += EventBlock::bytesFor(static_cast<int32_t>(size));
                ++taken;
            } else {
                refused_.push_back(size);
                ++refused;
            }
            if (decipher_) {
                cipher_.applyTo(plain, frame, size);
            } else if (plain != frame) {
                std::memcpy(plain, frame, size);
            }
            // Its payload length and last byte are checked as deciphered; a
            // malformed frame's event is not added.
            if (!CNetMsg::IsWellFormed(size, size, wire::readWord(plain + 16), plain[size - 1])) {
                if (plain == frame) {
                    refused_.pop_back();
                    --refused;
                } else {
                    bytes -= EventBlock::bytesFor(static_cast<int32_t>(size));
                    --taken;
                }
                result = Cut::Malformed;
                break;
            }
            start += size;
        }
        if (taken > 0) events.commit(bytes, taken);
        events.refuse(refused);
    }
    for (uint32_t refused : refused_) {
        std::printf("a received frame of %u bytes was refused by the logic queue\n", refused);
    }
    refused_.clear();
    if (result == Cut::BadSize) std::printf("protocol error: a frame of %u bytes\n", size);
    if (result == Cut::Malformed) std::printf("protocol error: a malformed frame of %u bytes\n", size);
    if (start > 0) {
        std::memmove(buffer_.data(), buffer_.data() + start, fill_ - start);
        fill_ -= start;
    }
    return result == Cut::NeedMore;
}
