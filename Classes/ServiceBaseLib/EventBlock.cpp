/*
 * Moves the bytes of the record store when it grows, joins another block or loses its first
 * record. Live records lie between head_ and used_; popping just advances head_, and that gap is
 * reclaimed when room runs out or the block empties.
 */
#include "ServiceBaseLib/EventBlock.h"

#include <algorithm>
#include <cstring>
#include <utility>

void EventBlock::grow(size_t extra) {
    // Room for the record after the last, read as a whole ST_EVENT.
    const size_t kept = used_ - head_;
    const size_t needed = kept + extra + sizeof(ST_EVENT);
    // With capacity 40000, head_ 20000, used_ 30000 and 100 extra, 26636 bytes are needed, so
    // closing the gap is enough and nothing is allocated.
    if (needed <= capacity_) {
        std::memmove(bytes_.get(), bytes_.get() + head_, kept);
    } else {
        const size_t grown = std::max(needed, capacity_ * 2);
        std::unique_ptr<uint8_t[]> larger(new uint8_t[grown]);
        if (kept > 0) std::memcpy(larger.get(), bytes_.get() + head_, kept);
        bytes_ = std::move(larger);
        capacity_ = grown;
    }
    head_ = 0;
    used_ = kept;
}

void EventBlock::appendFrom(const EventBlock& other, size_t at) {
    if (at >= other.used_) return;
    const size_t bytes = other.used_ - at;
    reserve(bytes);
    std::memcpy(bytes_.get() + used_, other.bytes_.get() + at, bytes);
    used_ += bytes;
    // Only a byte position is given, so the records are counted by walking them.
    for (; at < other.used_; at = other.next(at)) ++count_;
}

void EventBlock::popFront(ST_EVENT& out) {
    const ST_EVENT& first = record(head_);
    std::memcpy(&out, &first, kHeader + static_cast<size_t>(first.length));
    head_ = next(head_);
    if (--count_ == 0) clear();
}

void EventBlock::swap(EventBlock& other) noexcept {
    std::swap(bytes_, other.bytes_);
    std::swap(capacity_, other.capacity_);
    std::swap(head_, other.head_);
    std::swap(used_, other.used_);
    std::swap(count_, other.count_);
}
