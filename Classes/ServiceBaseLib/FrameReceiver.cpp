#include "ServiceBaseLib/FrameReceiver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Server/CNetMsg.h"
#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/EventFiller.h"
#include "ServiceBaseLib/WireProtocol.h"

namespace {

// Why the cutting stopped: the next frame is not all there yet, or the
// stream holds what no frame can be.
enum class Cut { NeedMore, BadSize, Malformed };

// The most room the events of the frames in `bytes` of stream can take:
// each frame is at least an empty one, and its event adds a header and a
// word's rounding to it.
size_t mostRoomFor(size_t bytes) {
    const size_t frames = bytes / wire::kFrameMin + 1;
    return bytes + frames * (EventBlock::bytesFor(0) + alignof(ST_EVENT));
}

}  // namespace

bool FrameReceiver::received(size_t length, bool decipher, CServiceBase* target, int32_t sender) {
    fill_ += std::min(length, room());
    // The loop works on copies: the bytes it writes cannot then be taken
    // for the receiver's own fields.
    uint8_t* const buffer = buffer_.data();
    const size_t fill = fill_;
    CEncryptServer<> cipher = cipher_;
    size_t start = 0;
    Cut result = Cut::NeedMore;
    uint32_t size = 0;
    {
        EventFiller events(target != nullptr ? &target->Pump() : nullptr);
        // Room for the events of every frame there may be, so that none of
        // them moves while the others are written.
        const size_t room = events.room();
        uint8_t* const out = room > 0 ? events.space(mostRoomFor(fill)) : nullptr;
        size_t bytes = 0;
        size_t taken = 0;
        size_t refused = 0;
        // The size word is read once 16 bytes are there, and is not
        // trusted: it cannot be smaller than an empty frame nor larger than
        // a message holds.
        while (fill - start >= 16) {
            uint8_t* const frame = buffer + start;
            const uint32_t word = decipher ? cipher.peekWord(frame, 0) : wire::readWord(frame);
            if (word < wire::kFrameMin || word > wire::kFrameMax) {
                result = Cut::BadSize;
                size = word;
                break;
            }
            if (fill - start < word) break;
            // Each frame the queue takes gets its event and is deciphered
            // once, straight into it; one it refuses is deciphered in
            // place, so that the stream goes on.
            const int32_t frameLength = static_cast<int32_t>(word);
            const bool queued = taken < room;
            uint8_t* const plain =
                queued ? EventBlock::write(out + bytes, sender, EVENT_RECV_FRAME, frameLength, 0, 0, 0) : frame;
            if (decipher) {
                cipher.applyTo(plain, frame, word);
            } else if (plain != frame) {
                std::memcpy(plain, frame, word);
            }
            // Its payload length and last byte are checked as deciphered; a
            // malformed frame's event is not added.
            if (!CNetMsg::IsWellFormed(word, word, wire::readWord(plain + 16), plain[word - 1])) {
                result = Cut::Malformed;
                size = word;
                break;
            }
            if (queued) {
                bytes += EventBlock::bytesFor(frameLength);
                ++taken;
            } else {
                refused_.push_back(word);
                ++refused;
            }
            start += word;
        }
        if (taken > 0) events.commit(bytes, taken);
        events.refuse(refused);
    }
    cipher_ = cipher;
    for (uint32_t refusedSize : refused_) {
        std::printf("a received frame of %u bytes was refused by the logic queue\n", refusedSize);
    }
    refused_.clear();
    if (result == Cut::BadSize) std::printf("protocol error: a frame of %u bytes\n", size);
    if (result == Cut::Malformed) std::printf("protocol error: a malformed frame of %u bytes\n", size);
    if (start > 0) {
        std::memmove(buffer, buffer + start, fill - start);
        fill_ -= start;
    }
    return result != Cut::BadSize && result != Cut::Malformed;
}
