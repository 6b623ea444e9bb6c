/*
 * Buffers stream bytes and hands out whole frames from the front, one for each call to next(), so
 * the caller repeats the call until it gets NeedMore. A taken frame only advances an offset; its
 * bytes are erased by the next feed(), once per read instead of once per frame. A non-empty error
 * text is itself the failed state, which nothing here resets.
 */
#include "server/network/FrameCutter.h"

#include <string>
#include <utility>

#include "Server/CNetMsg.h"
#include "ServiceBaseLib/WireProtocol.h"

namespace gameserver {

namespace {
// The client reads the size word once this much has arrived; so do we.
constexpr size_t kSizeKnownAt = 16;
}  // namespace

void FrameCutter::feed(const uint8_t* bytes, size_t length) {
    if (failed() || length == 0) return;
    if (start_ > 0) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    pending_.insert(pending_.end(), bytes, bytes + length);
}

FrameCutter::Result FrameCutter::next(std::vector<uint8_t>& frame) {
    if (failed()) return Result::Error;
    const size_t held = buffered();
    if (held < kSizeKnownAt) return Result::NeedMore;
    const uint8_t* front = pending_.data() + start_;
    const uint32_t size = wire::readWord(front);
    if (size < wire::kFrameMin || size > wire::kFrameMax) return fail("a frame size of " + std::to_string(size));
    // The range check comes first, so a bad size fails without waiting for more bytes. With 16
    // bytes held and an accepted size of 40, the frame waits for 24 more.
    if (held < size) return Result::NeedMore;
    if (!CNetMsg::IsWellFormed(front, size)) return fail("a malformed frame of " + std::to_string(size) + " bytes");
    frame.assign(front, front + size);
    start_ += size;
    if (start_ == pending_.size()) {
        pending_.clear();
        start_ = 0;
    }
    return Result::Frame;
}

FrameCutter::Result FrameCutter::fail(std::string why) {
    error_ = std::move(why);
    pending_.clear();
    start_ = 0;
    return Result::Error;
}

}  // namespace gameserver
